/*
 * Modal dialog that downloads the current game's update script and applies it to the drawing
 * store. Begin builds the address from update.ini and the current cpid, then starts the
 * Downloader. Its Finished signal leads to OnFinished, which takes the body and hands it to
 * CheckScript on a BackgroundWork. After the check the dialog may ask whether to replace, and then
 * ApplyScript runs on the same BackgroundWork, keeping the store first. Once reject or the
 * destructor sets closing_, later callbacks end quietly; otherwise each run except a failed start
 * ends with a message and accept.
 */
#include "maintenance/widgets/UpdateDialog.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/CaptionButton.h"
#include "app/widgets/Pictures.h"
#include "app/widgets/Placement.h"
#include "data/core/DrawDatabase.h"
#include "maintenance/core/DrawDatabaseBackup.h"
#include "maintenance/core/UpdateApply.h"
#include "maintenance/core/UpdateSettings.h"
#include "maintenance/core/UpdateSource.h"
#include "maintenance/net/QtDownloader.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace tesseron {

namespace {
// The design size in twips, passed to ResizeInTwips. A translation may still enlarge it later.
constexpr int kWidthTwips = 7170;
constexpr int kHeightTwips = 2505;
constexpr int kMargin = 12;
constexpr int kPictureSize = 48;
constexpr int kButtonWidth = 136;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 8;
}  // namespace

// A test may inject a downloader. When none is given a QtDownloader is made, so downloader_ is
// never null for reject and the destructor.
UpdateDialog::UpdateDialog(AppContext& context, QWidget* parent, std::unique_ptr<Downloader> downloader)
    : QDialog(parent), context_(context), downloader_(std::move(downloader)) {
    if (!downloader_) downloader_ = std::make_unique<QtDownloader>();
    setObjectName("frmdown");
    setModal(true);
    // Fixed border and no control box: the dialog is left through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ResizeInTwips(this, kWidthTwips, kHeightTwips);

    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setProperty("keepsOwnText", true);
    picture->setPixmap(ProgramIcon().pixmap(kPictureSize, kPictureSize));
    picture->setFixedSize(kPictureSize, kPictureSize);

    progressLabel_ = new QLabel(this);
    progressLabel_->setObjectName("lblProg");
    progressLabel_->setWordWrap(true);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("DL");
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(20);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(progressLabel_);
    text->addWidget(progressBar_);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->setSpacing(kMargin);
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonGap);
    buttons->addStretch();
    auto button = [&](const char* name) {
        auto* made = new CaptionButton(kButtonWidth, this);
        made->setObjectName(name);
        made->setMinimumHeight(kButtonHeight);
        // Without auto-default, Enter does not press whichever caption button last took focus.
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    beginButton_ = button("CmdBegin");
    cancelButton_ = button("cmdCancel");
    closeButton_ = button("Cmdclose");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // Only Begin is enabled at first. Cancel becomes enabled only while a fetch or a background
    // step runs.
    beginButton_->setEnabled(true);
    cancelButton_->setEnabled(false);

    connect(beginButton_, &QPushButton::clicked, this, &UpdateDialog::StartUpdate);
    connect(cancelButton_, &QPushButton::clicked, this, &UpdateDialog::CancelRunning);
    // The progress bar is shared with BackgroundWork, which is why ShowProgress sets its range
    // again each time.
    work_ = new BackgroundWork(progressBar_, this);
    connect(closeButton_, &QPushButton::clicked, this, &UpdateDialog::reject);
    connect(downloader_.get(), &Downloader::Progress, this, &UpdateDialog::ShowProgress);
    connect(downloader_.get(), &Downloader::Finished, this, &UpdateDialog::OnFinished);

    // Translating comes before the size is fixed, so the fixed size already fits the translated
    // captions.
    TranslateWindow(this, context_.localization);
    setWindowTitle(context_.localization.Text("frmdown"));
    // The design size, or larger where a translation needs it; fixed like the original border.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    PlaceWindow(this);
}

// Disconnecting before Cancel keeps the Finished that Cancel emits from reaching OnFinished during
// destruction. closing_ covers the background work's completion callbacks.
UpdateDialog::~UpdateDialog() {
    closing_ = true;
    downloader_->disconnect(this);
    downloader_->Cancel();
    work_->Abandon();
}

// closing_ must be set before Cancel, because Cancel emits Finished at once while still connected,
// and OnFinished then returns without a message.
void UpdateDialog::reject() {
    // Leaving while a fetch or an apply runs ends it; nothing is applied and nothing is said.
    closing_ = true;
    downloader_->Cancel();
    work_->Abandon();
    QDialog::reject();
}

// One Cancel button serves both phases: the background check or apply when it runs, otherwise the
// download. Downloader::Cancel does nothing when no fetch runs.
void UpdateDialog::CancelRunning() {
    if (work_->IsRunning()) {
        work_->Cancel();
    } else {
        downloader_->Cancel();
    }
}

// Uses the address's last path segment, so ".../kaijiang/usa365.sql" gives "usa365.sql".
QString UpdateDialog::ScriptName() const { return QUrl(QString::fromStdString(address_)).fileName(); }

void UpdateDialog::StartUpdate() {
    const std::int32_t cpid = context_.currentGame.cpid;
    // The server is read again on every Begin, so a changed update.ini takes effect without
    // reopening the dialog.
    address_ = UpdateAddress(LoadUpdateServer(context_.programFolder), cpid);
    downloader_->SetAddress(QString::fromStdString(address_));
    ShowProgress(0.0f);
    // A failed Start emits no signal, so its message is shown here and the buttons stay as they
    // were, letting the user try again.
    if (!downloader_->Start()) {
        context_.messages.ShowText(this, context_.localization.Text("message41") + "\n" + FailureText());
        return;
    }
    beginButton_->setEnabled(false);
    cancelButton_->setEnabled(true);
}

void UpdateDialog::ShowProgress(float fraction) {
    // Clamps the fraction, then rounds: 0.334 gives 33 and 0.995 gives 100, since lround(99.5) is
    // 100.
    const int percent = static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 100.0f));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(percent);
    progressLabel_->setText(QString::number(percent) + "%");
}

// Turns LastFailure into a localized line, filling in the detail only where the text takes it.
// None gives an empty string.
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
        case Downloader::Failure::Incomplete: return text.Text("msgdownincomplete");
        case Downloader::Failure::TimedOut: return text.Text("msgdowndeadline");
        case Downloader::Failure::None: break;
    }
    return {};
}

// Cancel is disabled before the closing_ check, so it never stays enabled after a fetch ends.
void UpdateDialog::OnFinished(int status) {
    cancelButton_->setEnabled(false);
    if (closing_) return;
    // Any status below kDownloadComplete counts here, covering both failed and cancelled fetches.
    if (status < kDownloadComplete) {
        context_.messages.ShowText(this, context_.localization.Text("message40") + "\n" + FailureText());
        accept();
        return;
    }
    // Taking the body can still fail after a complete fetch, when it cannot be read back. That is
    // reported as a failed update naming the script.
    auto content = downloader_->TakeContent();
    if (!content) {
        context_.messages.ShowText(this, context_.localization.Text("msgupdatefail").arg(ScriptName()));
        accept();
        return;
    }
    CheckScript(std::move(*content));
}

void UpdateDialog::CheckScript(QByteArray content) {
    // Reading and checking up to 64 MiB of script, and matching it to the stored drawings,
    // runs off the window's thread; the question, if any, comes back here.
    struct Checked {
        // Written by the worker and read by the completion callback. Both lambdas hold the
        // shared_ptr, so it lives until the later of the two is done.
        std::shared_ptr<CheckedUpdate> update = std::make_shared<CheckedUpdate>();
        long missing = 0;
        bool storeFailed = false;
    };
    auto result = std::make_shared<Checked>();
    // The game and folder are copied so the worker never touches context_ from its own thread.
    const CurrentGame game = context_.currentGame;
    const std::filesystem::path folder = context_.programFolder;
    progressLabel_->setText(context_.localization.Text("msgupdateapplying"));
    cancelButton_->setEnabled(true);
    work_->Start(
        [result, game, folder, content = std::move(content)](WorkProgress&) {
            *result->update =
                CheckUpdateScript(std::string_view(content.constData(), static_cast<std::size_t>(content.size())),
                                  game);
            // A script with no drawings skips the store entirely. The completion callback then
            // reports it as no usable script.
            if (result->update->drawings.empty()) return;
            auto database = OpenDrawDatabase(folder);
            if (!database) {
                result->storeFailed = true;
                return;
            }
            // missing counts this game's stored drawings that the script lacks. Only that count
            // decides whether the replace question is asked.
            auto missing = CountDrawingsNotInUpdate(*database, game.cpid, *result->update);
            if (!missing) {
                result->storeFailed = true;
                return;
            }
            result->missing = *missing;
        },
        [this, result] {
            progressBar_->setVisible(true);
            cancelButton_->setEnabled(false);
            if (closing_) return;
            const Localization& text = context_.localization;
            if (work_->CancelRequested()) {
                context_.messages.ShowText(this, text.Text("msgupdatecancelled"));
            } else if (result->update->drawings.empty()) {
                context_.messages.ShowText(this, text.Text("msgupdatenoscript").arg(ScriptName()));
            } else if (result->storeFailed) {
                context_.messages.Show(this, "msgdrawdbfail");
            } else {
                // Drawings the user entered or imported stay unless they choose otherwise.
                const bool replace = result->missing > 0 &&
                                     context_.messages.Ask(this, text.Text("msgupdatereplace").arg(result->missing));
                // Keeps the parsed script for ApplyScript, whose completion resets this pointer
                // again.
                checked_ = result->update;
                // Returns without accept, because ApplyScript's completion closes the dialog.
                ApplyScript(replace);
                return;
            }
            accept();
        });
}

void UpdateDialog::ApplyScript(bool replace) {
    struct Applied {
        // Starts as a CannotApply error, so any path that leaves it unset reports failure rather
        // than success.
        MaintenanceResult<UpdateOutcome> outcome =
            std::unexpected(MaintenanceError{MaintenanceError::Kind::CannotApply, {}});
        bool storeFailed = false;
    };
    auto result = std::make_shared<Applied>();
    const std::int32_t cpid = context_.currentGame.cpid;
    const std::filesystem::path folder = context_.programFolder;
    cancelButton_->setEnabled(true);
    work_->Start(
        [result, cpid, folder, replace, checked = checked_](WorkProgress& progress) {
            auto database = OpenDrawDatabase(folder);
            if (!database) {
                result->storeFailed = true;
                return;
            }
            // The store is kept before ApplyUpdate changes it. If keeping fails nothing is
            // applied, and that error becomes the outcome.
            if (auto kept = KeepStoreBeforeUpdate(folder); !kept) {
                result->outcome = std::unexpected(kept.error());
                return;
            }
            // Passes the work's cancel flag, so CancelRunning can stop the apply midway. The
            // resulting Cancelled error is reported as a cancellation below.
            result->outcome = ApplyUpdate(*database, cpid, *checked, replace ? UpdateMode::Replace : UpdateMode::Merge,
                                          UpdateControl{ProgressInto(progress), &progress.cancel});
        },
        [this, result] {
            progressBar_->setVisible(true);
            cancelButton_->setEnabled(false);
            // Drops the dialog's reference to the script once the apply is over.
            checked_.reset();
            if (closing_) return;
            const Localization& text = context_.localization;
            const auto& outcome = result->outcome;
            if (result->storeFailed) {
                context_.messages.Show(this, "msgdrawdbfail");
            } else if (!outcome && outcome.error().kind == MaintenanceError::Kind::Cancelled) {
                context_.messages.ShowText(this, text.Text("msgupdatecancelled"));
            } else if (!outcome) {
                context_.messages.ShowText(this, text.Text("msgupdatefail").arg(ScriptName()));
            } else {
                // Shows 100% after a successful apply.
                ShowProgress(1.0f);
                context_.messages.ShowText(this, text.Text("message39") + "\n" +
                                                     text.Text("msgupdatecounts")
                                                         .arg(outcome->drawingsBefore)
                                                         .arg(outcome->drawingsAfter)
                                                         .arg(outcome->added)
                                                         .arg(outcome->corrected)
                                                         .arg(outcome->unchanged)
                                                         .arg(outcome->kept)
                                                         .arg(outcome->removed)
                                                         .arg(outcome->skippedLines)
                                                         .arg(static_cast<qlonglong>(outcome->refused.size())));
                // Signals only when the store changed. For example, 0 added, 2 corrected and 0
                // removed emits it, while an all-unchanged run does not, so listeners reload only
                // when needed.
                if (outcome->added + outcome->corrected + outcome->removed > 0) emit DrawingsReplaced();
            }
            // Every reported outcome, success or not, closes the dialog with accept.
            accept();
        });
}

}  // namespace tesseron
