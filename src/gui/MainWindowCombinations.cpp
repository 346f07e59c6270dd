// The combination tab's commands: the full combination, the filter run off the window's
// thread with its progress and Cancel, and the ticket line format of the bonus boxes.

#include "gui/MainWindowAreas.h"

#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/SaveDialog.h"
#include "combos/core/FullCombination.h"
#include "combos/core/RandomPicks.h"
#include "combos/core/WheelHandOver.h"
#include "combos/widgets/BonusBoxes.h"
#include "combos/widgets/CombinationListView.h"
#include "combos/widgets/NumberPad.h"
#include "common/NumberText.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "data/widgets/RecentDrawingPanel.h"
#include "filter/core/AutomaticScheme.h"
#include "filter/core/FilterEngine.h"
#include "filter/core/FilterScheme.h"
#include "filter/widgets/FilterPanel.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <memory>

namespace tesseron {

namespace {
// The current game's drawings as their first `match` numbers, ascending, 0 where a drawing
// has fewer; newest first as stored.
std::vector<TicketNumbers> CurrentGameDrawings(const AppContext& context, const Database* database) {
    std::vector<TicketNumbers> numbers;
    // Without a draw database the result is simply empty, so callers see "no drawings" rather than
    // an error.
    if (database == nullptr) return numbers;
    auto drawings = ReadDrawings(*database, context.currentGame.cpid);
    // A failed read is treated the same way as a missing database: an empty list.
    if (!drawings) return numbers;
    // The cap keeps the row index inside TicketNumbers, so a game whose match exceeds
    // kMaxTicketNumbers keeps only its first kMaxTicketNumbers numbers.
    const int positions = std::min<int>(context.currentGame.match, kMaxTicketNumbers);
    for (const DrawRecord& drawing : *drawings) {
        const ParsedResult parsed = ParseResult(TrimBlanks(drawing.result));
        // The row starts zero-filled, so any position past `positions` stays 0 in every row.
        TicketNumbers row{};
        for (int position = 0; position < positions; ++position) {
            row[static_cast<std::size_t>(position)] = parsed.numbers[static_cast<std::size_t>(position)];
        }
        numbers.push_back(row);
    }
    return numbers;
}

// Description and pattern are joined by '|'; the same filter is used for saving and for loading
// schemes.
constexpr const char* kSchemeFilter = "save files(*.jzy)|*.jzy";
}  // namespace

void MainWindowAreas::SaveScheme() {
    const QString file = ChooseFileToSave(context_, &window_, QString::fromLatin1(kSchemeFilter));
    // An empty name means the chooser was cancelled, so nothing is written and nothing is
    // reported.
    if (file.isEmpty()) return;
    if (!SaveSchemeFile(file.toStdString(), filterPanel_->Settings())) ReportSaveFailure(context_, &window_, file);
}

void MainWindowAreas::LoadScheme() {
    const QString file = context_.prompts.ChooseOpenFile(&window_, QString::fromLatin1(kSchemeFilter));
    if (file.isEmpty()) return;
    // Loading writes into a copy of the panel's current settings, so anything the file never
    // reaches keeps the value the panel already had.
    FilterSettings settings = filterPanel_->Settings();
    const auto loaded = LoadSchemeFile(file.toStdString(), settings);
    // Only an error that SchemeFileUnread accepts stops here; any other load error falls through
    // and the partly read settings are applied.
    if (!loaded && SchemeFileUnread(loaded.error())) {
        context_.messages.ShowText(&window_, file + ' ' + context_.localization.Text("msgopenfail"));
        return;
    }
    // A file that stops half-way keeps what it had set, as loading always did.
    filterPanel_->ApplySettings(settings);
}

void MainWindowAreas::SetAutomaticScheme() {
    std::vector<TicketNumbers> oldestFirst = CurrentGameDrawings(context_, drawDatabase_.Get());
    // Drawings are stored newest first, and AutomaticScheme is given them oldest first.
    std::reverse(oldestFirst.begin(), oldestFirst.end());
    FilterSettings settings = filterPanel_->Settings();
    // The panel changes only when AutomaticScheme reports success; otherwise its settings stay
    // exactly as they were.
    if (AutomaticScheme(settings, oldestFirst, context_.currentGame.from, context_.currentGame.match)) {
        filterPanel_->ApplySettings(settings);
    }
}

TicketLineFormat MainWindowAreas::LineFormat() const {
    TicketLineFormat format;
    format.match = context_.currentGame.match;
    format.powerball = context_.currentGame.powerball;
    // There is one text per bonus box, in box order, so bonusTexts always has kBonusBoxes entries.
    for (int box = 0; box < kBonusBoxes; ++box) format.bonusTexts.push_back(bonus_->Text(box).toStdString());
    return format;
}

void MainWindowAreas::FullCombination() {
    // The filtered and shown state is cleared before filling, so an earlier filter never stays
    // over the new list.
    list_.ClearFilteredShown();
    const PadCount& picked = pad_->LastCount();
    const auto filled = tesseron::FullCombination(list_, picked.picked, context_.currentGame.match);
    // No value means the combination count was too large; the list is not shown again and the
    // filter button keeps its state.
    if (!filled) {
        context_.messages.Show(&window_, "msgtoolarge");
        return;
    }
    // When nothing was filled, the first page is still redrawn, but there is no count message and
    // the filter button is not enabled.
    if (!filled->filled) {
        listView_->ShowFirstPage();
        return;
    }
    listView_->ShowFirstPage();
    ShowStatus(QStringLiteral("%1 %2 %3")
                            .arg(context_.localization.Text("message25"))
                            .arg(list_.RawCount())
                            .arg(context_.localization.Text("message9")));
    // Filtering becomes possible only once the list holds a full combination.
    filterButton_->setEnabled(true);
}

void MainWindowAreas::HandOver(const QStringList& lines) {
    std::vector<std::string> texts;
    for (const QString& line : lines) texts.push_back(line.toStdString());
    std::vector<TicketNumbers> rows;
    for (const auto& numbers : HandOverRows(texts)) {
        TicketNumbers row{};
        // Each parsed row is cut or zero-padded to the size of TicketNumbers, so longer rows lose
        // their extra numbers and shorter rows end in zeros.
        std::copy_n(numbers.begin(), std::min(numbers.size(), row.size()), row.begin());
        rows.push_back(row);
    }
    list_.ReplaceRaw(RawCombinations::ExplicitRows(std::move(rows)));
    filterButton_->setEnabled(true);
    ShowStatus(QStringLiteral("%1 %2").arg(list_.RawCount()).arg(context_.localization.Text("message9")));
    listView_->ShowFirstPage();
    // Index 1 is the tab this list is shown on, so the handed-over rows come into view.
    window_.Tabs()->setCurrentIndex(1);
}

void MainWindowAreas::RandomPadPick() {
    auto* countBox = window_.findChild<QLineEdit*>("Text8");
    // The value taken from Text8 is clamped to -1..1000, so an entry of 5000 asks for 1000 numbers
    // and -7 asks for -1.
    const auto count = static_cast<int>(std::clamp<std::int64_t>(
        RoundHalfEven(LeadingValue(countBox->text().toStdString())), -1, 1000));
    auto source = context_.makeRandomSource();
    const auto picked = tesseron::RandomPadPick(*source, context_.currentGame.from, count);
    // Without a pick, message16 is shown and the pad keeps its current ticks.
    if (!picked) {
        context_.messages.Show(&window_, "message16", Prompts::Icon::Information);
        return;
    }
    // The pad is cleared first, so only the new pick is ticked; pad boxes count from 0 and numbers
    // from 1, so number 7 ticks box 6.
    pad_->ClearAll();
    for (std::int16_t number : *picked) pad_->SetChecked(number - 1, true);
}

void MainWindowAreas::SetBusy(bool busy) {
    window_.menuBar()->setEnabled(!busy);
    if (auto* toolbar = window_.findChild<QToolBar*>("Toolbar1")) toolbar->setEnabled(!busy);
    window_.Tabs()->tabBar()->setEnabled(!busy);
    // The cancel button is not in this list, so it stays usable while everything else is disabled.
    for (QWidget* area : std::initializer_list<QWidget*>{pad_, bonus_, listView_, filterPanel_, optimizePanel_,
                                                         fullCombinationButton_, filterButton_}) {
        area->setEnabled(!busy);
    }
    // The text is reread on every call, so the button follows the current language.
    cancelButton_->setText(context_.localization.Text("msgcancel"));
    cancelButton_->setVisible(busy);
    cancelButton_->setEnabled(busy);
}

void MainWindowAreas::CancelWork() { work_->Cancel(); }

void MainWindowAreas::RunFilter() {
    // A second request while a run is going is ignored rather than queued.
    if (work_->IsRunning()) return;
    // Input and outcome are shared pointers, so both the worker and the finish handler keep them
    // alive after RunFilter returns.
    auto input = std::make_shared<FilterInput>();
    input->from = context_.currentGame.from;
    input->match = context_.currentGame.match;
    input->settings = filterPanel_->Settings();
    // Each position reads its RedBall box; a position whose box is not found keeps its default
    // reference value.
    for (int position = 0; position < std::min(input->match, kMaxTicketNumbers); ++position) {
        if (auto* box = ControlAt<QLineEdit>(&window_, "RedBall", position)) {
            input->reference[static_cast<std::size_t>(position)] = LeadingInt16(box->text().toStdString());
        }
    }
    // The current game's drawings only: another lottery's history says nothing of this one.
    if (IsConditionChecked(input->settings, 17)) input->history = CurrentGameDrawings(context_, drawDatabase_.Get());
    // The outcome starts as Cancelled, so the finish handler reports a cancellation unless the
    // worker stores a result.
    auto outcome = std::make_shared<std::expected<FilterOutcome, FilterFailure>>(std::unexpected(FilterFailure::Cancelled));
    // The worker holds the raw list by reference, so it must not change until the finish handler
    // runs; SetBusy(true) disables the areas that could change it.
    const RawCombinations& raw = list_.Raw();
    SetBusy(true);
    work_->Start(
        [&raw, input, outcome](WorkProgress& progress) {
            FilterControl control;
            control.cancel = &progress.cancel;
            control.progress = [&progress](std::int64_t done, std::int64_t total) {
                progress.total = total;
                progress.done = done;
            };
            *outcome = tesseron::RunFilter(raw, *input, control);
        },
        [this, outcome] {
            // Busy is cleared first, so the window is usable again whatever the outcome was.
            SetBusy(false);
            const Localization& text = context_.localization;
            if (!*outcome) {
                // Running out of memory has its own message; every other failure is shown as a
                // cancellation in the status line.
                if (outcome->error() == FilterFailure::OutOfMemory) context_.messages.Show(&window_, "msgtoolarge");
                else ShowStatus(text.Text("msgcancelled"));
                return;
            }
            // These values are read before ApplyFilterOutcome moves the outcome away.
            const bool applied = (*outcome)->conditionApplied;
            const std::int64_t removed = (*outcome)->removed;
            const std::int64_t remaining = (*outcome)->remaining;
            ApplyFilterOutcome(list_, std::move(**outcome));
            // When no condition was applied, the outcome is still stored, but the status line and
            // the shown page are left as they were.
            if (!applied) return;
            ShowStatus(QStringLiteral("%1 %2 %3 %4 %5")
                                    .arg(text.Text("message22"))
                                    .arg(removed)
                                    .arg(text.Text("message23"))
                                    .arg(remaining)
                                    .arg(text.Text("message9")));
            listView_->ShowFirstPage();
        });
}

}  // namespace tesseron
