/*
 * Builds the combination tab and runs its commands. The number pad's picks become the full list of
 * combinations in list_, the filter panel's conditions then run over that list on one shared
 * BackgroundWork, and the result is applied back to list_ before the list view shows page 1 again.
 * Only one background job runs at a time, because filtering and saving share work_, and SetBusy
 * locks most of the tab while it runs. The status line is kept as a composer function rather than
 * fixed text, so ApplyCaptions can rebuild it in a new language. The tab also saves and restores
 * its state, saves and loads schemes, opens the backtest window and turns the shown tickets into
 * number masks for a coverage request.
 */
#include "combos/widgets/CombinationTab.h"

#include "app/widgets/OpenDialog.h"
#include "combos/widgets/SchemeLoading.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/DrawDatabaseConnection.h"
#include "app/widgets/SaveDialog.h"
#include "combos/core/FullCombination.h"
#include "combos/core/RandomPicks.h"
#include "combos/core/TicketFile.h"
#include "combos/core/WheelHandOver.h"
#include "combos/widgets/BacktestWindow.h"
#include "combos/widgets/BonusBoxes.h"
#include "combos/widgets/FilterPanel.h"
#include "combos/widgets/NumberPad.h"
#include "common/NumberText.h"
#include "data/core/DrawDatabase.h"
#include "data/core/GameCatalogue.h"
#include "filter/core/AutomaticScheme.h"
#include "filter/core/FilterConditions.h"
#include "filter/core/FilterEngine.h"
#include "filter/core/FilterScheme.h"
#include "filter/core/GameFilterInput.h"
#include "shared/widgets/CombinationListView.h"
#include "shared/widgets/FilterWork.h"
#include "shared/widgets/RecentDrawingPanel.h"
#include "shared/widgets/TicketSaveWork.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace tesseron {

namespace {
// Layout for the recent-drawing panel in the bottom row; RunFilter reads its reference numbers
// from this panel's number boxes.
constexpr PanelLayout kOptimizePanel{"Text23", -1, "RedBall", 0, "TxtTebie", 1, false, "CmdShang1", "CmdXia1", false};
// SaveScheme and LoadScheme both use this one filter, so the save and open dialogs offer the same
// kind of file.
constexpr const char* kSchemeFilter = "save files(*.jzy)|*.jzy";

// The current game's drawings, newest first as stored; none when the store cannot be read.
std::vector<DrawRecord> CurrentGameDrawings(const AppContext& context, DrawDatabaseConnection& connection) {
    // A missing connection and a failed read both give an empty vector, so callers cannot tell a
    // failed read apart from a game with no drawings.
    const Database* database = connection.Get();
    if (database == nullptr) return {};
    auto drawings = ReadDrawings(*database, context.currentGame.cpid);
    return drawings ? std::move(*drawings) : std::vector<DrawRecord>{};
}
}  // namespace

CombinationTab::CombinationTab(AppContext& context, DrawDatabaseConnection& drawDatabase, QWidget* parent)
    : QWidget(parent), context_(context), drawDatabase_(drawDatabase) {
    setObjectName("TabOptimize");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    pad_ = new NumberPad(context_, this);
    bonus_ = new BonusBoxes(this);
    padStatus_ = new QLineEdit(this);
    padStatus_->setObjectName("Text1");
    padStatus_->setReadOnly(true);
    SetAccessibleKey(padStatus_, "acc_status");
    pickedNumbers_ = new QLineEdit(this);
    pickedNumbers_->setObjectName("Text2");
    pickedNumbers_->setReadOnly(true);
    SetAccessibleKey(pickedNumbers_, "acc_picked");
    left->addWidget(pad_);
    left->addWidget(bonus_);
    left->addWidget(padStatus_);
    left->addWidget(pickedNumbers_);
    left->addStretch();

    auto* middle = new QVBoxLayout;
    fullCombinationButton_ = new QPushButton(this);
    fullCombinationButton_->setObjectName("CmdZuheAll");
    pad_->SetFocusAfterRecount(fullCombinationButton_);
    filterButton_ = new QPushButton(this);
    filterButton_->setObjectName("Cmdguolv");
    filterButton_->setEnabled(false);  // usable once a list exists
    backtestButton_ = new QPushButton(this);
    backtestButton_->setObjectName("CmdBacktest");
    coverageButton_ = new QPushButton(this);
    coverageButton_->setObjectName("CmdCoverageList");
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName("Bar1");
    progressBar_->setTextVisible(false);
    progressBar_->hide();
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("CmdCancel");
    cancelButton_->setProperty("keepsOwnText", true);
    SetAccessibleKey(cancelButton_, "msgcancel", std::nullopt);
    cancelButton_->hide();
    // Both keep their room while hidden, so the list does not jump when work starts and the
    // window's minimum size already holds them.
    for (QWidget* busyOnly : std::initializer_list<QWidget*>{progressBar_, cancelButton_}) {
        QSizePolicy policy = busyOnly->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        busyOnly->setSizePolicy(policy);
    }
    // The view gets a callback instead of a fixed format, so each time it draws or saves lines it
    // uses the game and bonus-box texts current at that moment.
    listView_ = new CombinationListView(
        context_, list_, [this] { return LineFormat(); }, this);
    middle->addWidget(fullCombinationButton_);
    middle->addWidget(filterButton_);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(backtestButton_);
    checkRow->addWidget(coverageButton_);
    middle->addLayout(checkRow);
    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(progressBar_, 1);
    busyRow->addWidget(cancelButton_);
    middle->addLayout(busyRow);
    middle->addWidget(listView_, 1);

    // Grid: pad column at (0,0), list column at (0,1), filter pages at (0,2), and the
    // recent-drawing panel across all three columns in row 1.
    filterPanel_ = new FilterPanel(this);
    panel_ = new RecentDrawingPanel(kOptimizePanel, this);
    layout->addLayout(left, 0, 0);
    layout->addLayout(middle, 0, 1);
    layout->addWidget(filterPanel_, 0, 2);
    layout->addWidget(panel_, 1, 0, 1, 3);
    // A larger window goes to the list: wider and taller; the filter pages grow in height
    // with it.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);

    // The only worker on this tab drives Bar1; filtering, saving and coverage requests check
    // IsRunning so that no two jobs overlap.
    work_ = new BackgroundWork(progressBar_, this);
    connect(pad_, &NumberPad::Recounted, this, [this](const QString&, const QString& picked) {
        // Goes through ShowStatus with a composer, so a later change of language rebuilds the
        // pad's status text.
        ShowStatus([this] { return pad_->StatusLine(); });
        pickedNumbers_->setText(picked);
        pickedNumbers_->setCursorPosition(0);  // read from the first number
    });
    connect(pad_, &NumberPad::RandomPickRequested, this, &CombinationTab::RandomPadPick);
    connect(pad_, &NumberPad::SmartPickRequested, this, &CombinationTab::SmartPickRequested);
    connect(fullCombinationButton_, &QPushButton::clicked, this, &CombinationTab::FullCombination);
    connect(filterButton_, &QPushButton::clicked, this, &CombinationTab::RunFilter);
    connect(cancelButton_, &QPushButton::clicked, this, &CombinationTab::CancelWork);
    connect(backtestButton_, &QPushButton::clicked, this, &CombinationTab::OpenBacktest);
    connect(coverageButton_, &QPushButton::clicked, this, &CombinationTab::RequestCoverage);
    connect(listView_, &CombinationListView::SaveRequested, this, &CombinationTab::SaveList);
}

CombinationTab::~CombinationTab() {
    // A filter still running reads the list this tab owns: stop it before the list goes.
    work_->Abandon();
}

// The composer is kept so ApplyCaptions can call it again; moving the cursor to 0 shows the start
// of a status that is longer than the box.
void CombinationTab::ShowStatus(std::function<QString()> compose) {
    composeStatus_ = std::move(compose);
    padStatus_->setText(composeStatus_());
    padStatus_->setCursorPosition(0);
}

void CombinationTab::FitToGame() {
    // from sets how many pad numbers are offered and powerball sets how many bonus boxes are
    // shown.
    pad_->FitToGame(context_.currentGame.from);
    bonus_->FitToGame(context_.currentGame.powerball);
}

void CombinationTab::ApplyCaptions() {
    // One caption for the three pages, numbered so that they can be told apart.
    for (int page = 0; page < filterPanel_->count(); ++page) {
        filterPanel_->setTabText(page, context_.localization.Text("sstabtiaojian") + ' ' + QString::number(page + 1));
    }
    filterPanel_->setCurrentIndex(0);
    // Only a status that was shown before is rebuilt; the cancel text is refreshed only while work
    // runs, because SetBusy sets it when work starts.
    if (composeStatus_) ShowStatus(composeStatus_);
    listView_->UpdatePageCountLabel();
    if (work_->IsRunning()) cancelButton_->setText(context_.localization.Text("msgcancel"));
}

// Each part of the state is optional. Filter values start from the panel's current settings, so a
// missing conditions row or limits row keeps what the panel already holds, and the panel is only
// reapplied when at least one of them is present.
void CombinationTab::RestoreState(const SavedState& state) {
    if (state.pad) {
        for (int box = 0; box < 60; ++box)
            pad_->SetChecked(box, state.pad->checked[static_cast<std::size_t>(box)] != 0);
        for (int box = 0; box < 6; ++box) {
            bonus_->SetText(box, QString::fromStdString(state.pad->bonusTexts[static_cast<std::size_t>(box)]));
        }
    }
    FilterSettings filter = filterPanel_->Settings();
    if (state.conditions) {
        for (std::size_t condition = 0; condition < filter.checks.size(); ++condition) {
            filter.checks[condition] = state.conditions->checked[condition];
        }
    }
    if (state.limits) {
        for (std::size_t box = 0; box < filter.bounds.size(); ++box) filter.bounds[box] = state.limits->texts[box];
    }
    if (state.conditions || state.limits) filterPanel_->ApplySettings(filter);
}

// Always writes all three parts (60 pad flags, 6 bonus texts, every filter check and bound), so a
// later RestoreState finds each part present.
void CombinationTab::SaveState(SavedState& state) const {
    state.pad = PadRow{};
    for (int box = 0; box < 60; ++box) state.pad->checked[static_cast<std::size_t>(box)] = pad_->IsChecked(box) ? 1 : 0;
    for (int box = 0; box < 6; ++box)
        state.pad->bonusTexts[static_cast<std::size_t>(box)] = bonus_->Text(box).toStdString();
    const FilterSettings filter = filterPanel_->Settings();
    state.conditions = ConditionRow{};
    state.limits = LimitRow{};
    for (std::size_t condition = 0; condition < filter.checks.size(); ++condition) {
        state.conditions->checked[condition] = filter.checks[condition];
    }
    for (std::size_t box = 0; box < filter.bounds.size(); ++box) state.limits->texts[box] = filter.bounds[box];
}

void CombinationTab::SaveScheme() {
    const QString file = ChooseFileToSave(context_, window(), QString::fromLatin1(kSchemeFilter));
    // An empty name means the dialog was dismissed, and nothing is written.
    if (file.isEmpty()) return;
    if (!SaveSchemeFile(file.toStdString(), filterPanel_->Settings())) ReportSaveFailure(context_, window(), file);
}

void CombinationTab::LoadScheme() {
    const QString file = ChooseFileToOpen(context_, window(), QString::fromLatin1(kSchemeFilter));
    if (file.isEmpty()) return;
    (void)LoadSchemeIntoPanel(context_, window(), *filterPanel_, file);
}

// The automatic scheme starts from the panel's current settings, and the panel changes only when
// AutomaticScheme reports success; an unreadable store gives it an empty drawing list.
void CombinationTab::SetAutomaticScheme() {
    const auto drawings = CurrentGameDrawings(context_, drawDatabase_);
    FilterSettings settings = filterPanel_->Settings();
    if (AutomaticScheme(settings, AutomaticSchemeDrawings(drawings, context_.currentGame.match),
                        context_.currentGame.from, context_.currentGame.match)) {
        filterPanel_->ApplySettings(settings);
    }
}

BacktestWindow* CombinationTab::Backtest() const { return backtest_; }

void CombinationTab::OpenBacktest() {
    // Created once and reused after that; each call shows the window, raises it and gives it
    // focus.
    if (!backtest_) {
        // A window of its own beside the main window, not a part of this tab's page. It is
        // hidden, not deleted, when closed: a message it shows may still be open in a nested
        // loop when a screen reader closes it.
        backtest_ = new BacktestWindow(context_, *filterPanel_, window());
    }
    backtest_->show();
    backtest_->raise();
    backtest_->activateWindow();
}

void CombinationTab::RequestCoverage() {
    if (work_->IsRunning()) return;
    const std::int64_t shown = list_.ShownCount();
    // Nothing to cover: a message instead of an empty job.
    if (shown <= 0) {
        context_.messages.Show(window(), "msgcoverageempty", Prompts::Icon::Information);
        return;
    }
    // A list far beyond what the count takes is refused before its masks are built: the
    // work of one ticket times the tickets.
    const int from = context_.currentGame.from;
    const int match = context_.currentGame.match;
    // The size check is only made for game shapes the 64-bit mask can hold. The first shown ticket
    // stands for every ticket, and the comparison is written as a division so the product cannot
    // overflow. For example, with a per-ticket reach of 2000 the list is refused once shown is
    // greater than kLargestCoverageReach / 2000, using integer division.
    if (from >= 1 && from <= 63 && match >= 1 && match <= 8 && match <= from) {
        NumberMask first = 0;
        for (std::int16_t number : list_.ShownTicket(1)) {
            // Number n sets bit n, so bit 0 is never set and numbers outside 1..63 are dropped.
            if (number > 0 && number <= 63) first |= NumberMask{1} << number;
        }
        const NumberMask one[] = {first};
        const std::int64_t reach = CoverageReachWork({from, match, one, first});
        if (reach > 0 && shown > kLargestCoverageReach / reach) {
            context_.messages.Show(window(), "msgcoveragetoolarge");
            return;
        }
    }
    auto tickets = std::make_shared<std::vector<NumberMask>>();
    tickets->reserve(static_cast<std::size_t>(shown));
    // Only the first match positions of each row go into its mask; the clamp keeps that count
    // within the row's size.
    const int numbers = std::clamp(match, 0, kMaxTicketNumbers);
    // Visits shown tickets 1 through shown (1-based) in order, so the masks keep the list's order.
    list_.VisitShown(1, shown, [&](std::int64_t, const TicketNumbers& row) {
        NumberMask mask = 0;
        for (int position = 0; position < numbers; ++position) {
            const std::int16_t number = row[static_cast<std::size_t>(position)];
            if (number > 0 && number <= 63) mask |= NumberMask{1} << number;
        }
        tickets->push_back(mask);
    });
    CoverageJob job;
    // The vector is held through a shared_ptr, so copies of the job share one mask list.
    job.tickets = std::move(tickets);
    emit CoverageRequested(job);
}

TicketLineFormat CombinationTab::LineFormat() const {
    TicketLineFormat format;
    format.match = context_.currentGame.match;
    format.powerball = context_.currentGame.powerball;
    // Every bonus box text is taken, whether or not the game shows the box.
    for (int box = 0; box < kBonusBoxes; ++box) format.bonusTexts.push_back(bonus_->Text(box).toStdString());
    return format;
}

// Each refusal shows the ticket-size message; callers just return on false.
bool CombinationTab::ServesCurrentGame() {
    if (ServesTicketSize(context_.currentGame.match)) return true;
    // Such a game stays selectable, but these commands would quietly give nothing.
    context_.messages.Show(window(), "msgticketsize");
    return false;
}

void CombinationTab::FullCombination() {
    if (!ServesCurrentGame()) return;
    // Cleared before the size check, so a fill refused as too large still leaves the filtered view
    // cleared.
    list_.ClearFilteredShown();
    const PadCount& picked = pad_->LastCount();
    const auto filled = tesseron::FullCombination(list_, picked.picked, context_.currentGame.match);
    if (!filled) {
        context_.messages.Show(window(), "msgtoolarge");
        return;
    }
    // Sent whether or not anything was filled. Only a real fill changes the status and enables
    // filtering.
    emit ListReplaced();
    if (!filled->filled) {
        listView_->ShowFirstPage();
        return;
    }
    listView_->ShowFirstPage();
    // The count is captured now, so a later language change redraws this text with the same
    // number.
    ShowStatus([this, count = list_.RawCount()] {
        return QStringLiteral("%1 %2 %3")
            .arg(context_.localization.Text("message25"))
            .arg(count)
            .arg(context_.localization.CountWord("message9", static_cast<std::int64_t>(count)));
    });
    filterButton_->setEnabled(true);
}

bool CombinationTab::HandOver(const QStringList& lines) {
    if (!ServesCurrentGame()) return false;
    std::vector<std::string> texts;
    for (const QString& line : lines) texts.push_back(line.toStdString());
    std::vector<TicketNumbers> rows;
    for (const auto& numbers : HandOverRows(texts)) {
        TicketNumbers row{};
        // Each handed-over row keeps at most as many numbers as a ticket holds; a shorter row is
        // padded with zeros.
        std::copy_n(numbers.begin(), std::min(numbers.size(), row.size()), row.begin());
        rows.push_back(row);
    }
    // The pad shows the wheel's numbers, not the picks of before: what it shows is what the
    // list was made from (numbers outside the pool have no box and are left out).
    std::vector<bool> wheelNumbers(static_cast<std::size_t>(context_.currentGame.from) + 1, false);
    // The pad ends up showing the union of all rows. With from 10 and rows {1,5,9} and {5,12},
    // boxes for 1, 5 and 9 are checked and 12 is left out; box index is number - 1.
    for (const TicketNumbers& row : rows) {
        for (const std::int16_t number : row) {
            if (number >= 1 && number <= context_.currentGame.from)
                wheelNumbers[static_cast<std::size_t>(number)] = true;
        }
    }
    pad_->ClearAll();
    for (int number = 1; number <= context_.currentGame.from; ++number) {
        if (wheelNumbers[static_cast<std::size_t>(number)]) pad_->SetChecked(number - 1, true);
    }
    // The handed-over rows become the raw list directly, with no combinations generated.
    list_.ReplaceRaw(RawCombinations::ExplicitRows(std::move(rows)));
    emit ListReplaced();
    filterButton_->setEnabled(true);
    ShowStatus([this, count = list_.RawCount()] {
        return QStringLiteral("%1 %2").arg(count).arg(
            context_.localization.CountWord("message9", static_cast<std::int64_t>(count)));
    });
    listView_->ShowFirstPage();
    return true;
}

void CombinationTab::RandomPadPick() {
    if (!ServesCurrentGame()) return;
    // The typed count is rounded half to even and held to -1..1000. A text read as 6.5 gives 6,
    // and 7.5 gives 8.
    const auto count = static_cast<int>(
        std::clamp<std::int64_t>(RoundHalfEven(LeadingValue(pad_->RandomCountText().toStdString())), -1, 1000));
    auto source = context_.makeRandomSource();
    const auto picked = tesseron::RandomPadPick(*source, context_.currentGame.from, count);
    // No pick: the message is shown and the pad keeps its current state.
    if (!picked) {
        context_.messages.Show(window(), "message16", Prompts::Icon::Information);
        return;
    }
    pad_->ClearAll();
    for (std::int16_t number : *picked) pad_->SetChecked(number - 1, true);
}

void CombinationTab::SetBusy(bool busy) {
    emit BusyChanged(busy);
    // The backtest button is left out of this list, so it stays usable while work runs.
    for (QWidget* area : std::initializer_list<QWidget*>{pad_, bonus_, listView_, filterPanel_, panel_,
                                                         fullCombinationButton_, filterButton_, coverageButton_}) {
        area->setEnabled(!busy);
    }
    // Set on every change, so the button always carries the current language.
    cancelButton_->setText(context_.localization.Text("msgcancel"));
    cancelButton_->setVisible(busy);
    cancelButton_->setEnabled(busy);
}

void CombinationTab::CancelWork() { work_->Cancel(); }

void CombinationTab::SaveList() {
    if (work_->IsRunning()) return;
    const QString file = ChooseFileToSave(context_, window(), QStringLiteral("txt files(*.txt)|*.txt"));
    if (file.isEmpty()) return;
    // The bonus texts are read here, on the window's thread; the list does not change while
    // the tab is busy.
    SetBusy(true);
    // A successful save, a cancelled save and a failed save each end in a different way; the tab
    // is unlocked before any of them is reported.
    SaveShownTicketsInBackground(*work_, list_, LineFormat(), file, [this, file](const TicketSaveOutcome& outcome) {
        SetBusy(false);
        if (outcome) {
            emit ListSaved(*outcome, file);
        } else if (outcome.error().cancelled) {
            emit ListSaveCancelled();
        } else {
            ReportSaveFailure(context_, window(), file);
        }
    });
}

void CombinationTab::RunFilter() {
    if (work_->IsRunning()) return;
    const FilterSettings settings = filterPanel_->Settings();
    TicketNumbers reference{};
    // Reads reference numbers for the first match positions only; positions without a box stay 0.
    for (int position = 0; position < std::min<int>(context_.currentGame.match, kMaxTicketNumbers); ++position) {
        if (QLineEdit* box = panel_->NumberBox(position)) {
            reference[static_cast<std::size_t>(position)] = LeadingInt16(box->text().toStdString());
        }
    }
    // The store is read only when the history condition asks for it.
    const std::vector<DrawRecord> drawings = IsConditionChecked(settings, kHistoryMatchCondition)
                                                 ? CurrentGameDrawings(context_, drawDatabase_)
                                                 : std::vector<DrawRecord>{};
    // Input is built here on the window's thread and shared with the worker; the worker reads raw
    // by reference, which relies on the list staying unchanged while busy and on the destructor
    // abandoning the run.
    auto input = std::make_shared<FilterInput>(
        GameFilterInput(context_.currentGame.from, context_.currentGame.match, settings, reference, drawings));
    const RawCombinations& raw = list_.Raw();
    SetBusy(true);
    // The last result is not this run's; it comes back if the run applies no condition.
    auto before = std::make_shared<std::function<QString()>>(composeStatus_);
    ShowStatus([] { return QString(); });
    RunFilterInBackground(
        *work_, [&raw, input](const FilterControl& control) { return tesseron::RunFilter(raw, *input, control); },
        [this, before](FilterRunOutcome& outcome) {
            SetBusy(false);
            // Out of memory leaves the list untouched and the status blank, since the status was
            // cleared before the run.
            if (!outcome && outcome.error() == FilterFailure::OutOfMemory) {
                context_.messages.Show(window(), "msgtoolarge");
                return;
            }
            // A finished result is thrown away if Cancel was pressed, even when the run had
            // completed.
            if (!outcome || work_->CancelRequested()) {
                ShowStatus([this] { return context_.localization.Text("msgcancelled"); });
                return;
            }
            // Read before the move, because ApplyFilterOutcome takes the outcome.
            const bool applied = outcome->conditionApplied;
            const std::int64_t removed = outcome->removed;
            const std::int64_t remaining = outcome->remaining;
            ApplyFilterOutcome(list_, std::move(*outcome));
            if (!applied) {
                if (*before) ShowStatus(*before);
                return;
            }
            ShowStatus([this, removed, remaining] {
                const Localization& text = context_.localization;
                return QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(text.Text("message22"))
                    .arg(removed)
                    .arg(text.Text("message23"))
                    .arg(remaining)
                    .arg(text.CountWord("message9", static_cast<std::int64_t>(remaining)));
            });
            // Page 1 is only reshown when a condition applied; otherwise the list view keeps its
            // current page.
            listView_->ShowFirstPage();
        });
}

}  // namespace tesseron
