#pragma once
// The update dialog frmdown: fetches the current game's update script from the update server
// into "inc/" and applies it. Modal; the caller shows it with exec() and refreshes its panels
// (Display) on DrawingsReplaced.

#include "maintenance/net/Downloader.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tesseron {

struct AppContext;

inline constexpr const char* kUpdateDialogTitle = "Updata drawings data";

class UpdateDialog final : public QDialog {
    Q_OBJECT
public:
    // `downloader` defaults to the Qt Network one.
    UpdateDialog(AppContext& context, QWidget* parent, std::unique_ptr<Downloader> downloader = nullptr);
    ~UpdateDialog() override;

    Downloader& DownloadControl() { return *downloader_; }

signals:
    // The current game's drawings were replaced by those of a script.
    void DrawingsReplaced();

public slots:
    void reject() override;

private:
    void StartUpdate();
    void ShowProgress(float fraction);
    void OnFinished(int status);
    QString FailureText() const;
    void ApplyScript();

    AppContext& context_;
    std::unique_ptr<Downloader> downloader_;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QPushButton* beginButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    bool closing_ = false;
};

}  // namespace tesseron
