// The one place where the tabs meet: the wheel's hand-over to the combination list, the pad's
// smart pick button, the drawing panels of three tabs under one cursor, the menus that act on
// a tab, the analysis window's printing, the fitting of every tab to the current game
// (FitTabsToGame) and the saved state (RestoreSavedState, KeepState).

#include "gui/MainWindow.h"

#include "analysis/widgets/AnalysisWindow.h"
#include "app/widgets/AppContext.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/NumberPad.h"
#include "combos/widgets/WheelTab.h"
#include "data/core/DamagedStoreSetAside.h"
#include "data/core/DrawDatabase.h"
#include "data/core/SavedState.h"
#include "data/core/StateStore.h"
#include "maintenance/widgets/DrawingsBackup.h"
#include "maintenance/widgets/UpdateDialog.h"
#include "print/core/SavedSlipSettings.h"
#include "print/widgets/SheetPrintDialog.h"
#include "shared/widgets/CoverageWindow.h"
#include "shared/widgets/DrawingPanels.h"
#include "smart/widgets/MediaPredictionTab.h"
#include "smart/widgets/PrizeCheckTab.h"
#include "smart/widgets/SmartPickTab.h"

#include <QDir>
#include <QLabel>
#include <QMenuBar>

#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <chrono>
#include <filesystem>

namespace tesseron {

void MainWindow::WireTabs() {
    panels_ = new DrawingPanels(context_, drawDatabase_,
                                {combinationTab_->Panel(), smartPickTab_->Panel(), prizeCheckTab_->Panel()}, this);

    connect(wheelTab_, &WheelTab::HandOverRequested, this, [this](const QStringList& lines) {
        if (combinationTab_->HandOver(lines)) tabs_->setCurrentWidget(combinationTab_);
    });
    // The wheel windows start from what the combination tab holds: the pad's ticks, the list shown.
    connect(wheelTab_, &WheelTab::MakerRequested, this, [this] {
        std::vector<int> numbers;
        const NumberPad& pad = combinationTab_->Pad();
        for (int box = 0; box < context_.currentGame.from; ++box) {
            if (pad.IsChecked(box)) numbers.push_back(box + 1);
        }
        wheelTab_->OpenMaker(numbers);
    });
    connect(wheelTab_, &WheelTab::RepairRequested, this,
            [this] { wheelTab_->OpenRepair(combinationTab_->List(), context_.currentGame.match); });
    connect(wheelTab_, &WheelTab::PrintRequested, this, &MainWindow::PrintLines);
    connect(combinationTab_, &CombinationTab::SmartPickRequested, this,
            [this] { tabs_->setCurrentWidget(smartPickTab_); });
    // Hot/cold and the intelligent pick send their numbers as a fresh pick: every tick goes
    // through the pad's own recount, then the pad is shown.
    connect(smartPickTab_, &SmartPickTab::NumbersToPad, this, [this](const QList<int>& numbers) {
        NumberPad& pad = combinationTab_->Pad();
        pad.ClearAll();
        for (const int number : numbers) pad.SetChecked(number - 1, true);
        tabs_->setCurrentWidget(combinationTab_);
    });
    connect(combinationTab_, &CombinationTab::BusyChanged, this, &MainWindow::SetBusy);
    connect(combinationTab_, &CombinationTab::BusyChanged, this,
            [this](bool busy) { SetWorkOfGame(combinationTab_, busy); });
    connect(mediaPredictionTab_, &MediaPredictionTab::BusyChanged, this,
            [this](bool busy) { SetWorkOfGame(mediaPredictionTab_, busy); });
    connect(prizeCheckTab_, &PrizeCheckTab::BusyChanged, this,
            [this](bool busy) { SetWorkOfGame(prizeCheckTab_, busy); });
    connect(combinationTab_, &CombinationTab::ListReplaced, this, &MainWindow::ClearWorkReport);
    connect(combinationTab_, &CombinationTab::ListSaved, this, [this](qint64 lines, const QString& file) {
        ShowWorkReport([this, lines, file] {
            return QStringLiteral("%1 %2 (%3)")
                .arg(context_.localization.Text("msglineswritten"))
                .arg(lines)
                .arg(QDir::toNativeSeparators(file));
        });
    });
    connect(combinationTab_, &CombinationTab::ListSaveCancelled, this,
            [this] { ShowWorkReport([this] { return context_.localization.Text("msgsavecancelled"); }); });
    connect(this, &MainWindow::SaveSchemeRequested, combinationTab_, &CombinationTab::SaveScheme);
    connect(this, &MainWindow::LoadSchemeRequested, combinationTab_, &CombinationTab::LoadScheme);
    connect(this, &MainWindow::AutomaticSchemeRequested, combinationTab_, &CombinationTab::SetAutomaticScheme);

    connect(this, &MainWindow::AnalysisWindowRequested, this, &MainWindow::OpenAnalysisWindow);
    connect(wheelTab_, &WheelTab::CoverageRequested, this, &MainWindow::OpenCoverageWindow);
    connect(combinationTab_, &CombinationTab::CoverageRequested, this, &MainWindow::OpenCoverageWindow);
    connect(prizeCheckTab_, &PrizeCheckTab::CoverageRequested, this, &MainWindow::OpenCoverageWindow);
    connect(this, &MainWindow::BackupRequested, this, [this] { BackupDrawings(context_, this); });
    connect(this, &MainWindow::RestoreRequested, this, [this] {
        if (RestoreDrawings(context_, this)) ShowNewestDrawings();
    });
    connect(this, &MainWindow::OnlineUpdateRequested, this, [this] {
        UpdateDialog dialog(context_, this);
        connect(&dialog, &UpdateDialog::DrawingsReplaced, this, &MainWindow::ShowNewestDrawings);
        dialog.exec();
    });
}

// One analysis window beside the main window: a second request brings the open one forward.
// It reads the current game at each command, and the panels follow what it changes.
void MainWindow::OpenAnalysisWindow() {
    if (analysisWindow_) {
        analysisWindow_->show();
        analysisWindow_->raise();
        analysisWindow_->activateWindow();
        return;
    }
    analysisWindow_ = new AnalysisWindow(context_, this);
    analysisWindow_->setAttribute(Qt::WA_DeleteOnClose);
    connect(analysisWindow_, &AnalysisWindow::DrawingsChanged, this, &MainWindow::ShowNewestDrawings);
    connect(analysisWindow_, &AnalysisWindow::PrintRequested, this, [this](const PrintSheet& sheet) {
        SheetPrintDialog dialog(context_, sheet, analysisWindow_);
        dialog.exec();
    });
    analysisWindow_->show();
}

CoverageWindow* MainWindow::Coverage() const { return coverageWindow_; }

// A second request counts its tickets in the window already open, brought forward.
void MainWindow::OpenCoverageWindow(const CoverageJob& job) {
    if (!coverageWindow_) {
        // Hidden, not deleted, when closed, like the back-test window.
        coverageWindow_ = new CoverageWindow(context_, this);
    }
    coverageWindow_->show();
    coverageWindow_->raise();
    coverageWindow_->activateWindow();
    coverageWindow_->Start(job);
}

void MainWindow::SetBusy(bool busy) {
    menuBar()->setEnabled(!busy);
    toolbar_->setEnabled(!busy);
    tabs_->tabBar()->setEnabled(!busy);
}

void MainWindow::SetWorkOfGame(QObject* work, bool busy) {
    if (busy) {
        workOfGame_.insert(work);
        ClearWorkReport();
    } else {
        workOfGame_.remove(work);
    }
    // A game switched under a running media run or check would show one game's tickets under
    // another's; the picker comes back when the last work ends, cancelled or failed included.
    for (QAction* picker : {gamePickerItem_, gamePickerButton_}) {
        if (picker != nullptr) picker->setEnabled(workOfGame_.isEmpty());
    }
}

void MainWindow::ClearWorkReport() {
    composeWorkReport_ = nullptr;
    workReport_->clear();
}

void MainWindow::ShowWorkReport(std::function<QString()> compose) {
    composeWorkReport_ = std::move(compose);
    workReport_->setText(composeWorkReport_());
}

void MainWindow::FitTabsToGame() {
    combinationTab_->FitToGame();
    mediaPredictionTab_->FitToGame();
    smartPickTab_->FitToGame();
    prizeCheckTab_->FitToGame();
    panels_->FitToGame(context_.currentGame.match);
}

void MainWindow::ShowNewestDrawings() { panels_->ShowNewestDrawings(); }

void MainWindow::GameSelected() {
    UpdateTitle();
    ShowNewestDrawings();
    FitTabsToGame();
    combinationTab_->Pad().Recount();
}

// A state store that exists but cannot be opened would cost the player every later save. On
// Yes it is renamed with the date (never deleted) and a fresh one is created; on No the
// program goes on without saved state, as it always did.
DbResult<Database> MainWindow::OfferFreshStateStore() {
    const std::filesystem::path file = StateStorePath(context_.programFolder);
    if (!context_.messages.Ask(this, context_.localization.Text("msgstatedamaged"))) {
        return std::unexpected(DatabaseError{"the saved state store was kept as it is"});
    }
    const auto setAside = SetAsideDamagedStore(file, Today(context_.clock));
    if (!setAside) return std::unexpected(DatabaseError{setAside.error()});
    context_.messages.ShowText(this,
                               context_.localization.Text("msgstatesetaside") + ' ' +
                                   QString::fromStdString(setAside->filename().string()),
                               Prompts::Icon::Information);
    return OpenStateStore(context_.programFolder);
}

void MainWindow::RestoreSavedState() {
    auto store = OpenStateStore(context_.programFolder);
    // A store busy with another process's write is whole: only one that cannot be read is offered a fresh start.
    if (!store && !store.error().busy && std::filesystem::exists(StateStorePath(context_.programFolder))) {
        store = OfferFreshStateStore();
    }
    SavedState state;
    if (store) {
        if (auto read = ReadSavedState(*store)) state = std::move(*read);
    } else {
        context_.messages.Show(this, "msgstatedbfail");
    }
    if (state.window) {
        if (QWidget* page = PageNumber(state.window->tab)) tabs_->setCurrentWidget(page);
        context_.currentGame.cpid = state.window->cpid;
    }
    if (const Database* database = drawDatabase_.Get()) (void)LotteryGames(*database, context_.currentGame);
    UpdateTitle();
    combinationTab_->RestoreState(state);
    slipSettings_ = SlipSettingsByGame(state.printSlips);
    ShowNewestDrawings();
    FitTabsToGame();
    combinationTab_->Pad().Recount();  // the status line reads right even when nothing was picked
}

void MainWindow::KeepState() {
    auto store = OpenStateStore(context_.programFolder);
    if (!store) return;
    SavedState state;
    combinationTab_->SaveState(state);
    state.printSlips = SavedSlipRows(slipSettings_);
    state.window =
        WindowRow{static_cast<std::int16_t>(NumberOfPage(tabs_->currentWidget())), context_.currentGame.cpid};
    (void)tesseron::WriteSavedState(*store, state);
}

}  // namespace tesseron
