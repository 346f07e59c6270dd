#pragma once
// The update dialog frmdown: fetches the current game's update script from the update server
// (into the downloader's private file, never into the program folder), checks and applies it
// off the window's thread with progress and Cancel. When stored drawings are missing from the
// script it asks whether to keep them (the default) or replace the game. Modal; the caller
// shows it with exec() and refreshes its panels (ShowNewestDrawings) on DrawingsReplaced.

#include "maintenance/net/Downloader.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tesseron {

struct AppContext;
class BackgroundWork;
struct CheckedUpdate;

class UpdateDialog final : public QDialog {
    Q_OBJECT
public:
    // `downloader` defaults to the Qt Network one.
    UpdateDialog(AppContext& context, QWidget* parent, std::unique_ptr<Downloader> downloader = nullptr);
    ~UpdateDialog() override;

    Downloader& DownloadControl() { return *downloader_; }

signals:
    // The current game's drawings were changed by a script.
    void DrawingsReplaced();

public slots:
    void reject() override;

private:
    void StartUpdate();
    void ShowProgress(float fraction);
    void OnFinished(int status);
    QString FailureText() const;
    void CheckScript(QByteArray content);
    void ApplyScript(bool replace);
    void CancelRunning();
    QString ScriptName() const;

    AppContext& context_;
    std::unique_ptr<Downloader> downloader_;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QPushButton* beginButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    BackgroundWork* work_ = nullptr;
    std::shared_ptr<CheckedUpdate> checked_;  // between the check and the apply
    std::string address_;
    bool closing_ = false;
};

}  // namespace tesseron
