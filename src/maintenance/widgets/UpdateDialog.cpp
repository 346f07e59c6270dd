#include "maintenance/widgets/UpdateDialog.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/Pictures.h"
#include "app/widgets/Placement.h"
#include "data/core/DrawDatabase.h"
#include "maintenance/core/UpdateApply.h"
#include "maintenance/core/UpdateSettings.h"
#include "maintenance/core/UpdateSource.h"
#include "maintenance/net/QtDownloader.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace tesseron {

namespace {
constexpr int kWidthTwips = 7170;
constexpr int kHeightTwips = 2505;
constexpr int kMargin = 12;
constexpr int kPictureSize = 48;
constexpr int kButtonWidth = 136;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 8;
}  // namespace

UpdateDialog::UpdateDialog(AppContext& context, QWidget* parent, std::unique_ptr<Downloader> downloader)
    : QDialog(parent), context_(context), downloader_(std::move(downloader)) {
    if (!downloader_) downloader_ = std::make_unique<QtDownloader>();
    setObjectName("frmdown");
    setModal(true);
    // Fixed border and no control box: the dialog is left through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ResizeInTwips(this, kWidthTwips, kHeightTwips);
    setFixedSize(size());

    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setProperty("keepsOwnText", true);
    picture->setPixmap(ProgramIcon().pixmap(kPictureSize, kPictureSize));
    picture->setGeometry(kMargin, kMargin, kPictureSize, kPictureSize);

    const int textLeft = kMargin + kPictureSize + kMargin;
    const int textWidth = width() - textLeft - kMargin;
    progressLabel_ = new QLabel(this);
    progressLabel_->setObjectName("lblProg");
    progressLabel_->setGeometry(textLeft, kMargin, textWidth, 22);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("DL");
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressBar_->setGeometry(textLeft, kMargin + 26, textWidth, 20);

    const int buttonTop = height() - kMargin - kButtonHeight;
    int buttonLeft = width() - kMargin - 3 * kButtonWidth - 2 * kButtonGap;
    auto button = [&](const char* name) {
        auto* made = new QPushButton(this);
        made->setObjectName(name);
        made->setGeometry(buttonLeft, buttonTop, kButtonWidth, kButtonHeight);
        made->setAutoDefault(false);
        buttonLeft += kButtonWidth + kButtonGap;
        return made;
    };
    beginButton_ = button("CmdBegin");
    cancelButton_ = button("cmdCancel");
    closeButton_ = button("Cmdclose");
    beginButton_->setEnabled(true);
    cancelButton_->setEnabled(false);

    connect(beginButton_, &QPushButton::clicked, this, &UpdateDialog::StartUpdate);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { downloader_->Cancel(); });
    connect(closeButton_, &QPushButton::clicked, this, &UpdateDialog::reject);
    connect(downloader_.get(), &Downloader::Progress, this, &UpdateDialog::ShowProgress);
    connect(downloader_.get(), &Downloader::Finished, this, &UpdateDialog::OnFinished);

    PlaceWindow(this);
    TranslateWindow(this, context_.localization);
    setWindowTitle(QString::fromLatin1(kUpdateDialogTitle));
}

UpdateDialog::~UpdateDialog() {
    closing_ = true;
    downloader_->disconnect(this);
    downloader_->Cancel();
}

void UpdateDialog::reject() {
    // Leaving while a fetch runs ends the fetch; nothing is applied and nothing is said.
    closing_ = true;
    downloader_->Cancel();
    QDialog::reject();
}

void UpdateDialog::StartUpdate() {
    const std::int32_t cpid = context_.currentGame.cpid;
    const std::string address = UpdateAddress(LoadUpdateServer(context_.programFolder), cpid);
    downloader_->SetAddress(QString::fromStdString(address));
    downloader_->SetFolder(QString::fromStdString((context_.programFolder / "inc").string()));
    ShowProgress(0.0f);
    if (!downloader_->Start()) {
        context_.messages.ShowText(this, context_.localization.Text("message41") + "\n" + FailureText());
        return;
    }
    beginButton_->setEnabled(false);
    cancelButton_->setEnabled(true);
}

void UpdateDialog::ShowProgress(float fraction) {
    const int percent = static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 100.0f));
    progressBar_->setValue(percent);
    progressLabel_->setText(QString::number(percent) + "%");
}

QString UpdateDialog::FailureText() const {
    const Localization& text = context_.localization;
    const QString detail = downloader_->FailureDetail();
    switch (downloader_->LastFailure()) {
        case Downloader::Failure::BadAddress: return text.Text("msgdownaddress").arg(detail);
        case Downloader::Failure::CannotWrite: return text.Text("msgdownwrite").arg(detail);
        case Downloader::Failure::Network: return text.Text("msgdownnetwork").arg(detail);
        case Downloader::Failure::HttpStatus: return text.Text("msgdownhttp").arg(detail);
        case Downloader::Failure::TooLarge: return text.Text("msgdowntoolarge");
        case Downloader::Failure::Stalled: return text.Text("msgdownstalled");
        case Downloader::Failure::Cancelled: return text.Text("msgdowncancelled");
        case Downloader::Failure::None: break;
    }
    return {};
}

void UpdateDialog::OnFinished(int status) {
    cancelButton_->setEnabled(false);
    if (closing_) return;
    if (status < kDownloadComplete) {
        context_.messages.ShowText(this, context_.localization.Text("message40") + "\n" + FailureText());
    } else {
        ApplyScript();
    }
    accept();
}

void UpdateDialog::ApplyScript() {
    const Localization& text = context_.localization;
    auto database = OpenDrawDatabase(context_.programFolder);
    if (!database) {
        context_.messages.Show(this, "msgdrawdbfail");
        return;
    }
    const std::filesystem::path script(downloader_->SavedFile().toStdString());
    auto outcome = ApplyUpdateScriptFile(*database, context_.currentGame.cpid, script);
    if (!outcome) {
        const bool empty = outcome.error().kind == MaintenanceError::Kind::NoDrawingsForGame;
        context_.messages.ShowText(this, text.Text(empty ? "msgupdatenoscript" : "msgupdatefail")
                                             .arg(QString::fromStdString(script.filename().string())));
        return;
    }
    context_.messages.ShowText(this, text.Text("message39") + "\n" +
                                         text.Text("msgupdatecounts")
                                             .arg(outcome->drawingsBefore)
                                             .arg(outcome->drawingsAfter)
                                             .arg(outcome->skippedLines));
    emit DrawingsReplaced();
}

}  // namespace tesseron
