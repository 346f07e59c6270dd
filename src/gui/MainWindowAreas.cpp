/*
 * Fills the pages of the main window's tab widget and keeps the state behind them. The constructor
 * builds the wheel tab on page 0, the pad, list and filter panel on page 1, and a recent-drawing
 * panel on pages 3 and 4, then hands all three panels to one DrawingPanels. It installs BigenLoad,
 * LastSave and Display as the window's load, save and display hooks, and answers the window's
 * scheme signals and the pad's requests. BigenLoad restores the tab, game, pad and filter from the
 * state store, and LastSave writes all of them back.
 */
#include "gui/MainWindowAreas.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/BackgroundWork.h"
#include "combos/widgets/BonusBoxes.h"
#include "combos/widgets/CombinationListView.h"
#include "filter/widgets/FilterPanel.h"
#include "combos/widgets/NumberPad.h"
#include "combos/widgets/RandomTickets.h"
#include "combos/widgets/WheelTab.h"
#include "data/core/DrawDatabase.h"
#include "data/core/SavedState.h"
#include "data/core/StateStore.h"
#include "data/widgets/DrawingPanels.h"
#include "data/widgets/RecentDrawingPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tesseron {

namespace {
// Pages are looked up by index in the window's tab widget, which must already hold them.
QWidget* Page(MainWindow& window, int tab) { return window.Tabs()->widget(tab); }

constexpr PanelLayout kOptimizePanel{"Text23", -1, "RedBall", 0, "TxtTebie", 1, false, "CmdShang1", "CmdXia1", false};
constexpr PanelLayout kSmartPickPanel{"Text9", 0, "Text9", 1, nullptr, 0, true, "CmdShang2", "CmdXia2", true};
constexpr PanelLayout kPrizePanel{"Text7", 0, "Text7", 1, "TxtTebie", 0, false, "CmdShang3", "CmdXia3", true};
}  // namespace

MainWindowAreas::MainWindowAreas(AppContext& context, MainWindow& window)
    : QObject(&window), context_(context), window_(window), drawDatabase_(context, &window) {
    BuildWheelTab();
    BuildOptimizeTab();
    BuildSmartPickTab();
    BuildPrizeCheckTab();
    // This is built after the three tab builders because it takes the panels they create.
    panels_ = new DrawingPanels(context_, drawDatabase_, {optimizePanel_, smartPickPanel_, prizePanel_}, this);

    window_.bigenLoad = [this] { BigenLoad(); };
    window_.lastSave = [this] { LastSave(); };
    window_.display = [this] { Display(); };
    connect(&window_, &MainWindow::SaveSchemeRequested, this, &MainWindowAreas::SaveScheme);
    connect(&window_, &MainWindow::LoadSchemeRequested, this, &MainWindowAreas::LoadScheme);
    connect(&window_, &MainWindow::AutomaticSchemeRequested, this, &MainWindowAreas::SetAutomaticScheme);
    connect(pad_, &NumberPad::RandomPickRequested, this, &MainWindowAreas::RandomPadPick);
    // Index 3 is the smart pick page, the one filled by BuildSmartPickTab.
    connect(pad_, &NumberPad::SmartPickRequested, this, [this] { window_.Tabs()->setCurrentIndex(3); });
    // The areas were built after the window's own captions: give them theirs.
    TranslateWindow(&window_, context_.localization);
    window_.ApplyMainCaptions();
}

MainWindowAreas::~MainWindowAreas() {
    // A filter still running reads the list this object owns: stop it before the list goes.
    work_->Abandon();
}

void MainWindowAreas::BuildWheelTab() {
    auto* layout = new QHBoxLayout(Page(window_, 0));
    wheelTab_ = new WheelTab(context_, Page(window_, 0));
    layout->addWidget(wheelTab_);
    connect(wheelTab_, &WheelTab::HandOverRequested, this, &MainWindowAreas::HandOver);
}

void MainWindowAreas::BuildOptimizeTab() {
    QWidget* page = Page(window_, 1);
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    pad_ = new NumberPad(context_, page);
    bonus_ = new BonusBoxes(page);
    padStatus_ = new QLineEdit(page);
    padStatus_->setObjectName("Text1");
    padStatus_->setReadOnly(true);
    pickedNumbers_ = new QLineEdit(page);
    pickedNumbers_->setObjectName("Text2");
    pickedNumbers_->setReadOnly(true);
    left->addWidget(pad_);
    left->addWidget(bonus_);
    left->addWidget(padStatus_);
    left->addWidget(pickedNumbers_);
    left->addStretch();

    auto* middle = new QVBoxLayout;
    fullCombinationButton_ = new QPushButton(page);
    fullCombinationButton_->setObjectName("CmdZuheAll");
    filterButton_ = new QPushButton(page);
    filterButton_->setObjectName("Cmdguolv");
    filterButton_->setEnabled(false);  // usable once a list exists
    progressBar_ = new QProgressBar(page);
    progressBar_->setObjectName("Bar1");
    progressBar_->setTextVisible(false);
    progressBar_->hide();
    cancelButton_ = new QPushButton(page);
    cancelButton_->setObjectName("CmdCancel");
    cancelButton_->setProperty("keepsOwnText", true);
    cancelButton_->hide();
    // The list view shares list_ with the filter work and reaches LineFormat through the lambda
    // whenever it needs the line format.
    listView_ = new CombinationListView(context_, list_, [this] { return LineFormat(); }, page);
    middle->addWidget(fullCombinationButton_);
    middle->addWidget(filterButton_);
    middle->addWidget(progressBar_);
    middle->addWidget(cancelButton_);
    middle->addWidget(listView_, 1);

    filterPanel_ = new FilterPanel(page);
    optimizePanel_ = new RecentDrawingPanel(kOptimizePanel, page);
    layout->addLayout(left, 0, 0);
    layout->addLayout(middle, 0, 1);
    layout->addWidget(filterPanel_, 0, 2, Qt::AlignTop);
    // Row 1 holds the drawing panel across all three columns, and column 1, the list, takes any
    // extra width.
    layout->addWidget(optimizePanel_, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    work_ = new BackgroundWork(progressBar_, this);
    // Each recount shows the pad's status line and its picked numbers.
    connect(pad_, &NumberPad::Recounted, this, [this](const QString& status, const QString& picked) {
        ShowStatus(status);
        pickedNumbers_->setText(picked);
    });
    connect(fullCombinationButton_, &QPushButton::clicked, this, &MainWindowAreas::FullCombination);
    connect(filterButton_, &QPushButton::clicked, this, &MainWindowAreas::RunFilter);
    connect(cancelButton_, &QPushButton::clicked, this, &MainWindowAreas::CancelWork);
}

void MainWindowAreas::BuildSmartPickTab() {
    QWidget* page = Page(window_, 3);
    auto* layout = new QVBoxLayout(page);
    smartPickPanel_ = new RecentDrawingPanel(kSmartPickPanel, page);
    layout->addWidget(smartPickPanel_);
    layout->addWidget(new RandomTickets(context_, page));
    layout->addStretch();
}

void MainWindowAreas::BuildPrizeCheckTab() {
    QWidget* page = Page(window_, 4);
    auto* layout = new QVBoxLayout(page);
    prizePanel_ = new RecentDrawingPanel(kPrizePanel, page);
    layout->addWidget(prizePanel_);
    layout->addStretch();
}

void MainWindowAreas::ShowStatus(const QString& text) {
    padStatus_->setText(text);
    // The cursor goes back to the start so that a long status line shows its beginning.
    padStatus_->setCursorPosition(0);
}

// Shapes the pad, the bonus boxes and the panels to the current game's from, powerball and match
// values.
void MainWindowAreas::KeyDisp() {
    pad_->FitToGame(context_.currentGame.from);
    bonus_->FitToGame(context_.currentGame.powerball);
    panels_->FitToGame(context_.currentGame.match);
}

void MainWindowAreas::Display() { panels_->Display(); }

// The title and drawings are refreshed first, then the pad is refitted and recounted for the new
// game.
void MainWindowAreas::GameSelected() {
    window_.UpdateTitle();
    Display();
    KeyDisp();
    pad_->Recount();
}

void MainWindowAreas::BigenLoad() {
    auto store = OpenStateStore(context_.programFolder);
    SavedState state;
    // A store that opens but cannot be read leaves the default state without a message; only a
    // store that fails to open is reported.
    if (store) {
        if (auto read = ReadSavedState(*store)) state = std::move(*read);
    } else {
        context_.messages.Show(&window_, "msgstatedbfail");
    }
    // Each part is restored only when its own row was read.
    if (state.window) {
        // A tab number outside 0 to 4 leaves the current tab unchanged.
        if (state.window->tab >= 0 && state.window->tab <= 4) window_.Tabs()->setCurrentIndex(state.window->tab);
        context_.currentGame.cpid = state.window->cpid;
    }
    // With a database, LotteryGames is called on the current game, whose cpid was just restored;
    // its result is not checked.
    if (const Database* database = drawDatabase_.Get()) (void)LotteryGames(*database, context_.currentGame);
    window_.UpdateTitle();
    if (state.pad) {
        // These are 60 pad boxes and 6 bonus texts, the same counts that LastSave writes.
        for (int box = 0; box < 60; ++box) pad_->SetChecked(box, state.pad->checked[static_cast<std::size_t>(box)] != 0);
        for (int box = 0; box < 6; ++box) {
            bonus_->SetText(box, QString::fromStdString(state.pad->bonusTexts[static_cast<std::size_t>(box)]));
        }
    }
    // The settings start from the panel's current ones, so a missing conditions or limits row
    // leaves that half untouched.
    FilterSettings filter = filterPanel_->Settings();
    if (state.conditions) {
        for (std::size_t condition = 0; condition < filter.checks.size(); ++condition) {
            filter.checks[condition] = state.conditions->checked[condition];
        }
    }
    if (state.limits) {
        for (std::size_t box = 0; box < filter.bounds.size(); ++box) filter.bounds[box] = state.limits->texts[box];
    }
    // The settings are applied only when at least one of the two rows was read.
    if (state.conditions || state.limits) filterPanel_->ApplySettings(filter);
    Display();
    KeyDisp();
    pad_->Recount();  // the status line reads right even when nothing was picked
}

void MainWindowAreas::LastSave() {
    auto store = OpenStateStore(context_.programFolder);
    // Without a store, nothing is saved and nothing is reported.
    if (!store) return;
    SavedState state;
    // The pad, window, conditions and limits rows are all filled before writing.
    state.pad = PadRow{};
    for (int box = 0; box < 60; ++box) state.pad->checked[static_cast<std::size_t>(box)] = pad_->IsChecked(box) ? 1 : 0;
    for (int box = 0; box < 6; ++box) state.pad->bonusTexts[static_cast<std::size_t>(box)] = bonus_->Text(box).toStdString();
    // The current tab index is narrowed to int16 and stored with the current game's cpid.
    state.window = WindowRow{static_cast<std::int16_t>(window_.Tabs()->currentIndex()), context_.currentGame.cpid};
    const FilterSettings filter = filterPanel_->Settings();
    state.conditions = ConditionRow{};
    state.limits = LimitRow{};
    for (std::size_t condition = 0; condition < filter.checks.size(); ++condition) {
        state.conditions->checked[condition] = filter.checks[condition];
    }
    for (std::size_t box = 0; box < filter.bounds.size(); ++box) state.limits->texts[box] = filter.bounds[box];
    (void)tesseron::LastSave(*store, state);
}

}  // namespace tesseron
