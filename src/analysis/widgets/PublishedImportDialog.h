#pragma once
// frmimport: importing a drawing file as a lottery or a data site publishes it. Shows what was
// detected (separator, header, date column, order of day and month), lets the user change each,
// previews the first lines as they will be read, then imports and reports. The user's changes
// are remembered per game. Application-modal, shown with open(): the drawing database it writes
// to cannot be closed (restore) while it is up.

#include "analysis/core/PublishedLayoutChoices.h"
#include "data/core/Database.h"
#include "data/core/LotteryGame.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace tesseron {

struct AppContext;
class PublishedPreviewModel;

class PublishedImportDialog final : public QDialog {
    Q_OBJECT
public:
    // How many lines the preview shows.
    static constexpr std::size_t kPreviewLines = 30;

    PublishedImportDialog(AppContext& context, const Database& database, const QString& fileName, std::string content,
                          QWidget* parent);

    const PublishedLayout& Layout() const { return layout_; }
    PublishedPreviewModel* Preview() const { return model_; }

signals:
    // Drawings were stored: the windows that show drawings follow.
    void DrawingsImported();

private:
    void BuildControls(const QString& fileName);
    // The layout from detection and the choices, shown in the controls and the preview.
    void Refresh();
    void RunImport();

    AppContext& context_;
    const Database& database_;
    CurrentGame game_;
    std::string content_;
    LayoutChoices choices_;
    PublishedLayout layout_;
    PublishedPreviewModel* model_ = nullptr;
    QComboBox* separator_ = nullptr;
    QCheckBox* header_ = nullptr;
    QSpinBox* dateColumn_ = nullptr;
    QComboBox* dateOrder_ = nullptr;
    QLabel* problem_ = nullptr;
    QTableView* preview_ = nullptr;
    QPushButton* importButton_ = nullptr;
};

}  // namespace tesseron
