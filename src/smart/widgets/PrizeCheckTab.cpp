/*
 * Runs the prize check: a drawing panel supplies the drawn and bonus numbers, a ticket file is
 * loaded into a shared store shown in List4, and checking it fills List5 through PrizeLinesModel
 * and shows a summary of tickets per hit count. Loading, checking, rebuilding the chosen view and
 * saving all go through one BackgroundWork: each calls SetBusy(true), starts a worker lambda that
 * writes into a shared result slot, and a finishing lambda calls SetBusy(false) and applies or
 * discards that result. Each of these returns at once while a job runs.
 */
#include "smart/widgets/PrizeCheckTab.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/OpenDialog.h"
#include "app/widgets/SaveDialog.h"
#include "app/widgets/Translation.h"
#include "common/NumberText.h"
#include "shared/widgets/RecentDrawingPanel.h"
#include "smart/core/PrizeCheck.h"
#include "smart/widgets/PrizeCheckModels.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <numeric>

namespace tesseron {

namespace {
// Fixed-width digits keep each ticket's numbers aligned down the list; the style hint lets Qt pick
// a typewriter face when no family named Monospace exists.
QFont FixedFont(QFont font) {
    font.setFamily(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QListView* LineView(QWidget* parent, const char* name, std::string_view accessibleKey) {
    auto* view = new QListView(parent);
    view->setObjectName(name);
    view->setUniformItemSizes(true);  // rows are not measured one by one: millions scroll at once
    SetAccessibleKey(view, accessibleKey);
    view->setFont(FixedFont(view->font()));
    return view;
}

// Kept in the layout while hidden: the list and the buttons do not move when work starts.
void KeepRoomWhenHidden(QWidget* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
    control->hide();
}

// The summary's key for each hit count: 7 hits message77, 6 message6, ... 0 message13.
constexpr const char* kTallyKeys[] = {"message13", "message12", "message11", "message10",
                                      "message8",  "message7",  "message6",  "message77"};
}  // namespace

PrizeCheckTab::PrizeCheckTab(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    panel_ =
        new RecentDrawingPanel(PanelLayout{"Text7", 0, "Text7", 1, "TxtTebie", 0, false, "CmdShang3", "CmdXia3", true},
                               this);
    top->addWidget(panel_);
    auto* buttons = new QVBoxLayout;
    loadButton_ = new QPushButton(this);
    loadButton_->setObjectName("CmdLoadZhu");
    checkButton_ = new QPushButton(this);
    checkButton_->setObjectName("CmdCheck");
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("CmdCancel");
    KeepRoomWhenHidden(cancelButton_);
    coverageButton_ = new QPushButton(this);
    coverageButton_->setObjectName("CmdCoveragePrize");
    buttons->addWidget(loadButton_);
    buttons->addWidget(checkButton_);
    buttons->addWidget(coverageButton_);
    buttons->addWidget(cancelButton_);
    top->addLayout(buttons);
    top->addStretch();
    layout->addLayout(top);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("BarCheck");
    KeepRoomWhenHidden(bar_);
    layout->addWidget(bar_);

    auto* view = new QHBoxLayout;
    winnersOnly_ = new QCheckBox(this);
    winnersOnly_->setObjectName("ChkPrizeWinners");
    leastHits_ = new QSpinBox(this);
    leastHits_->setObjectName("TxtPrizeLeast");
    // At least 1 hit, because a winners-only view of 0 hits is the unfiltered view; FitToGame
    // later narrows the maximum to the game's ticket size.
    leastHits_->setRange(1, 7);
    leastHits_->setValue(3);
    SetAccessibleKey(leastHits_, "acc_prizeleast", std::nullopt);
    leastCaption_ = new QLabel(this);
    leastCaption_->setObjectName("LabPrizeLeast");
    mostHitsFirst_ = new QCheckBox(this);
    mostHitsFirst_->setObjectName("ChkPrizeSort");
    saveButton_ = new QPushButton(this);
    saveButton_->setObjectName("CmdPrizeSave");
    view->addWidget(winnersOnly_);
    view->addWidget(leastHits_);
    view->addWidget(leastCaption_);
    view->addSpacing(16);
    view->addWidget(mostHitsFirst_);
    view->addSpacing(16);
    view->addWidget(saveButton_);
    view->addStretch();
    layout->addLayout(view);

    lists_ = new QStackedWidget(this);
    ticketView_ = LineView(lists_, "List4", "acc_ticketlines");
    resultView_ = new QTableView(lists_);
    PassTabOn(resultView_);
    resultView_->setObjectName("List5");
    SetAccessibleKey(resultView_, "acc_prizeresult");
    resultView_->setFont(FixedFont(resultView_->font()));
    resultView_->verticalHeader()->hide();
    // Fixed row heights: millions of rows are laid out without measuring each.
    resultView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 4 pixels, set once here; a later font change does
    // not resize the rows.
    resultView_->verticalHeader()->setDefaultSectionSize(resultView_->fontMetrics().height() + 4);
    resultView_->horizontalHeader()->setStretchLastSection(true);
    resultView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultView_->setWordWrap(false);
    resultView_->setShowGrid(false);
    ticketModel_ = new TicketLinesModel(this);
    resultModel_ = new PrizeLinesModel(this);
    ticketView_->setModel(ticketModel_);
    resultView_->setModel(resultModel_);
    lists_->addWidget(ticketView_);
    lists_->addWidget(resultView_);
    lists_->setCurrentWidget(ticketView_);
    layout->addWidget(lists_, 1);
    // Every long job of this tab shares this one worker, which is why each entry point checks
    // IsRunning before starting.
    work_ = new BackgroundWork(bar_, this);

    connect(loadButton_, &QPushButton::clicked, this, &PrizeCheckTab::LoadTickets);
    connect(checkButton_, &QPushButton::clicked, this, &PrizeCheckTab::Check);
    connect(cancelButton_, &QPushButton::clicked, this, &PrizeCheckTab::CancelWork);
    connect(winnersOnly_, &QCheckBox::toggled, this, &PrizeCheckTab::ShowChosenView);
    connect(mostHitsFirst_, &QCheckBox::toggled, this, &PrizeCheckTab::ShowChosenView);
    // A new minimum matters only while winners-only is checked; otherwise the shown rows do not
    // depend on it and no rebuild starts.
    connect(leastHits_, &QSpinBox::valueChanged, this, [this] {
        if (winnersOnly_->isChecked()) ShowChosenView();
    });
    connect(saveButton_, &QPushButton::clicked, this, &PrizeCheckTab::SaveShownList);
    connect(coverageButton_, &QPushButton::clicked, this, &PrizeCheckTab::RequestCoverage);
    TranslateWindow(this, context_.localization);
    ApplyCaptions();
    // With no result yet, the view choices and the save button start disabled.
    EnableViewChoices();
}

PrizeCheckTab::~PrizeCheckTab() { work_->Abandon(); }

void PrizeCheckTab::FitToGame() {
    panel_->FitToGame(context_.currentGame.match);
    // The least-hits box cannot go above the tickets' size, e.g. 6 for a 6-number game; a match
    // outside 1..kMaxDrawnNumbers is clamped so the range stays valid.
    leastHits_->setMaximum(std::clamp<int>(context_.currentGame.match, 1, kMaxDrawnNumbers));
}

void PrizeCheckTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ApplyCaptions();
        // The new words also go to the model, so List5's headers and hit texts change language
        // without rebuilding rows; a save already running keeps the words it copied.
        resultModel_->SetWords(Words());
    }
    QWidget::changeEvent(event);
}

// The check boxes keep their own texts when the window's captions are applied.
void PrizeCheckTab::ApplyCaptions() {
    const Localization& text = context_.localization;
    winnersOnly_->setText(text.Text("ChkPrizeWinners"));
    mostHitsFirst_->setText(text.Text("ChkPrizeSort"));
    cancelButton_->setText(text.Text("msgcancel"));
}

PrizeWords PrizeCheckTab::Words() const {
    const Localization& text = context_.localization;
    const auto plain = [&](const char* key) { return text.Text(key).toStdString(); };
    // CountWord with 1 and with 2 gives the singular and plural forms, and PrizeWords::Hits picks
    // the singular only for a count of exactly 1.
    return PrizeWords{plain("message31"),
                      text.CountWord("message26", 1).toStdString(),
                      text.CountWord("message26", 2).toStdString(),
                      plain("prizebonushit"),
                      {plain("prizecolticket"), plain("prizecolhits"), plain("prizecolbonus")}};
}

void PrizeCheckTab::EnableViewChoices() {
    // The view choices need a result to act on and an idle worker, since changing them starts a
    // job of their own.
    const bool result = resultModel_->Outcome() != nullptr && !work_->IsRunning();
    for (QWidget* choice : std::initializer_list<QWidget*>{winnersOnly_, mostHitsFirst_, saveButton_})
        choice->setEnabled(result);
    // The least-hits box is enabled only when it would be used, that is while winners-only is
    // checked.
    leastHits_->setEnabled(result && winnersOnly_->isChecked());
}

void PrizeCheckTab::SetBusy(bool busy) {
    loadButton_->setEnabled(!busy);
    checkButton_->setEnabled(!busy);
    coverageButton_->setEnabled(!busy);
    cancelButton_->setText(context_.localization.Text("msgcancel"));
    cancelButton_->setVisible(busy);
    EnableViewChoices();
    // BusyChanged fires on every transition, including the false after a cancelled or failed job.
    emit BusyChanged(busy);
}

void PrizeCheckTab::CancelWork() { work_->Cancel(); }

void PrizeCheckTab::LoadTickets() {
    if (work_->IsRunning()) return;
    // List4 is brought to the front before the dialog, so it is the list the player sees when the
    // load ends.
    lists_->setCurrentWidget(ticketView_);
    const QString file = ChooseFileToOpen(context_, this, QStringLiteral("txt files(*.txt)|*.txt"));
    if (file.isEmpty()) return;
    // Both lambdas share this slot, preset to a cancelled error: unless the load assigns a result,
    // the finishing step keeps the old list and shows no message.
    auto loaded = std::make_shared<std::expected<TicketStore, TicketStoreError>>(
        std::unexpected(TicketStoreError{"cancelled", true}));
    const std::string path = file.toStdString();
    SetBusy(true);
    work_->Start(
        [path, loaded](WorkProgress& progress) {
            TicketStoreControl control;
            control.cancel = &progress.cancel;
            control.progress = ProgressInto(progress);
            *loaded = TicketStore::Load(path, control);
        },
        [this, file, loaded] {
            SetBusy(false);
            if (!*loaded) {
                // The list keeps what it showed: a cancelled or failed load replaces nothing.
                if (!loaded->error().cancelled) {
                    context_.messages.ShowText(this, file + ' ' + context_.localization.Text("msgopenfail"));
                }
                return;
            }
            // The store moves out of the slot into a const shared store, which List4, List5 and
            // later workers all hold by pointer instead of each copying the lines.
            ticketModel_->SetStore(std::make_shared<const TicketStore>(std::move(**loaded)));
            // The file name is kept only after a successful load, so a coverage request names the
            // file whose lines List4 shows.
            loadedFile_ = file;
        });
}

void PrizeCheckTab::RequestCoverage() {
    if (work_->IsRunning()) return;
    const auto store = ticketModel_->Store();
    // Coverage needs a non-empty store and the file it came from; the job itself carries only the
    // file path.
    if (!store || store->Count() == 0 || loadedFile_.isEmpty()) {
        context_.messages.Show(this, "msgcoverageempty", Prompts::Icon::Information);
        return;
    }
    CoverageJob job;
    job.file = loadedFile_.toStdString();
    emit CoverageRequested(job);
}

void PrizeCheckTab::Check() {
    if (work_->IsRunning()) return;
    const auto store = ticketModel_->Store();
    if (!store || store->Count() == 0) return;
    // Clamping bounds the loop: it reads at most kMaxDrawnNumbers boxes, and none for a negative
    // match.
    const int match = std::clamp<int>(context_.currentGame.match, 0, kMaxDrawnNumbers);
    auto drawn = std::make_shared<std::vector<std::int16_t>>();
    for (int position = 1; position <= match; ++position) {
        const QLineEdit* box = panel_->NumberBox(position - 1);
        // A missing box gives 0, so the drawing always has exactly match entries; the summary
        // later shows those zeros as gaps.
        drawn->push_back(box != nullptr ? LeadingInt16(box->text().toStdString()) : std::int16_t{0});
    }
    auto bonus = std::make_shared<std::vector<std::int16_t>>();
    if (context_.currentGame.powerball > 0 && panel_->BonusBox() != nullptr) {
        const std::int16_t number = LeadingInt16(panel_->BonusBox()->text().toStdString());
        // A bonus is added only for a game with powerball numbers and a non-zero entry, so the
        // bonus list holds zero or one number.
        if (number != 0) bonus->push_back(number);
    }
    // Typed numbers are not the drawing under the label: the summary says which it was.
    const bool typed = panel_->NumbersTyped();
    const QString label = panel_->LabelBox()->text().trimmed();
    auto outcome =
        std::make_shared<std::expected<PrizeCheckOutcome, FilterFailure>>(std::unexpected(FilterFailure::Cancelled));
    SetBusy(true);
    work_->Start(
        [store, drawn, bonus, outcome](WorkProgress& progress) {
            FilterControl control;
            control.cancel = &progress.cancel;
            control.progress = ProgressInto(progress);
            *outcome = CheckTicketsWithBonus(*store, *drawn, *bonus, control);
        },
        [this, store, drawn, bonus, outcome, match, typed, label] {
            if (!*outcome) {
                SetBusy(false);
                return;  // cancelled: List5 shows what it showed
            }
            const auto result = std::make_shared<const PrizeCheckOutcome>(std::move(**outcome));
            {
                // A new result starts in file order with every line.
                const QSignalBlocker winners(winnersOnly_);
                const QSignalBlocker sorted(mostHitsFirst_);
                winnersOnly_->setChecked(false);
                mostHitsFirst_->setChecked(false);
                // shownChoice_ records the view List5 really shows, so a later cancelled rebuild
                // can put the check boxes back to match it.
                shownChoice_ = {};
            }
            resultModel_->SetResult(store, result, Words());
            // Column 0 fits the first ticket line plus six spaces but takes at least a third of
            // the view; Line(0) exists because the check runs only on a non-empty store.
            resultView_->horizontalHeader()->resizeSection(0, std::max(resultView_->fontMetrics().horizontalAdvance(
                                                                           QString::fromStdString(store->Line(0)) +
                                                                           QStringLiteral("      ")),
                                                                       resultView_->width() / 3));
            // Column 1 is as wide as the hit text for 88 plus four spaces; the last column
            // stretches over what remains.
            resultView_->horizontalHeader()->resizeSection(1,
                                                           resultView_->fontMetrics().horizontalAdvance(
                                                               QString::fromStdString(resultModel_->Words().Hits(88)) +
                                                               QStringLiteral("    ")));
            lists_->setCurrentWidget(resultView_);
            SetBusy(false);

            const Localization& text = context_.localization;
            QStringList numbers;
            // A 0 from an empty box becomes an empty entry and trimmed() drops blanks at the ends,
            // e.g. 5, 0, 12 gives "5  12".
            for (const std::int16_t number : *drawn) numbers << (number != 0 ? QString::number(number) : QString());
            QString summary = text.Text("message5") + ' ' + numbers.join(' ').trimmed();
            if (!bonus->empty()) summary += QStringLiteral("   ") + text.Text("msgprizebonus").arg(bonus->front());
            if (typed) summary += QStringLiteral("\r\n") + text.Text("msgprizetyped");
            else if (!label.isEmpty()) summary += QStringLiteral("\r\n") + text.Text("msgprizedrawing").arg(label);
            summary += QStringLiteral("\r\n");
            // Tallies run from the highest possible hit count down to 0, capped at 7 because
            // kTallyKeys has eight keys; a 6-number game lists 6 down to 0.
            for (int hits = std::min(match, 7); hits >= 0; --hits) {
                // A blank line separates the counts of 3 hits and fewer from the higher ones.
                if (hits == 3) summary += QStringLiteral("\r\n");
                const auto count = result->tallies[static_cast<std::size_t>(hits)];
                summary += QStringLiteral("\r\n") + text.Text(kTallyKeys[hits]) + ' ' + QString::number(count) + ' ' +
                           text.CountWord("msgprizetickets", count);
                const auto withBonus = result->bonusTallies[static_cast<std::size_t>(hits)];
                // The bonus share is mentioned only for hit counts where some ticket also hit a
                // bonus.
                if (withBonus > 0) summary += ' ' + text.Text("msgprizewithbonus").arg(withBonus);
            }
            context_.messages.ShowText(this, summary + QStringLiteral("\r\n"), Prompts::Icon::Information);
        });
}

void PrizeCheckTab::ShowChosenView() {
    // The box follows winners-only but stays off while that check box is disabled, e.g. during a
    // job or before any result.
    leastHits_->setEnabled(winnersOnly_->isChecked() && winnersOnly_->isEnabled());
    const auto store = resultModel_->Store();
    const auto outcome = resultModel_->Outcome();
    if (!store || !outcome || work_->IsRunning()) return;
    const PrizeRowChoice choice{winnersOnly_->isChecked() ? leastHits_->value() : 0, mostHitsFirst_->isChecked()};
    // The plain view needs no job: a null row list shows every line in file order at once.
    if (choice.leastHits == 0 && !choice.mostHitsFirst) {
        shownChoice_ = choice;
        resultModel_->SetRows(nullptr);
        return;
    }
    auto rows = std::make_shared<std::expected<std::vector<std::uint32_t>, FilterFailure>>(
        std::unexpected(FilterFailure::Cancelled));
    SetBusy(true);
    work_->Start(
        [store, outcome, rows, choice](WorkProgress& progress) {
            FilterControl control;
            control.cancel = &progress.cancel;
            control.progress = ProgressInto(progress);
            *rows = PrizeRows(*store, *outcome, choice, control);
        },
        [this, rows, choice] {
            if (!*rows) {
                // Cancelled: the list keeps the view it showed, and the choices say which.
                const QSignalBlocker winners(winnersOnly_);
                const QSignalBlocker sorted(mostHitsFirst_);
                // Blocked again so that restoring the boxes does not start another rebuild.
                winnersOnly_->setChecked(shownChoice_.leastHits > 0);
                mostHitsFirst_->setChecked(shownChoice_.mostHitsFirst);
                SetBusy(false);
                return;
            }
            shownChoice_ = choice;
            SetBusy(false);
            resultModel_->SetRows(std::make_shared<const std::vector<std::uint32_t>>(std::move(**rows)));
            // A new row order makes the old scroll position meaningless, so the view starts at the
            // top.
            resultView_->scrollToTop();
        });
}

void PrizeCheckTab::SaveShownList() {
    const auto store = resultModel_->Store();
    const auto outcome = resultModel_->Outcome();
    if (!store || !outcome || work_->IsRunning()) return;
    const QString file = ChooseFileToSave(context_, this, QStringLiteral("txt files(*.txt)|*.txt"));
    if (file.isEmpty()) return;
    // Rows and words are copied now, so the file follows what List5 shows as the save starts, even
    // if the language changes meanwhile.
    const PrizeRowList rows = resultModel_->Rows();
    const PrizeWords words = resultModel_->Words();
    // The count is kept for the success message: the number of lines the save covers.
    const std::size_t count = rows ? rows->size() : store->Count();
    auto saved = std::make_shared<std::expected<void, std::string>>();
    SetBusy(true);
    work_->Start(
        [store, outcome, rows, words, saved, path = file.toStdString()](WorkProgress& progress) {
            FilterControl control;
            control.cancel = &progress.cancel;
            control.progress = ProgressInto(progress);
            std::vector<std::uint32_t> inFileOrder;
            if (!rows) {
                // Without a row list the worker builds the order 0..Count-1 itself, so
                // SavePrizeRows always gets an explicit list of lines.
                inFileOrder.resize(store->Count());
                std::iota(inFileOrder.begin(), inFileOrder.end(), 0u);
            }
            const std::span<const std::uint32_t> shown = rows ? std::span(*rows) : std::span(inFileOrder);
            const bool hasBonus = outcome->HasBonus();
            *saved = SavePrizeRows(
                path, *store, *outcome, shown,
                [&words, hasBonus](const PrizeLineHits& line) { return words.Line(line, hasBonus); }, control);
        },
        [this, saved, file, count] {
            SetBusy(false);
            const Localization& text = context_.localization;
            if (*saved) {
                context_.messages.ShowText(this, text.Text("msgprizesaved").arg(count).arg(file),
                                           Prompts::Icon::Information);
            } else if (work_->CancelRequested()) {
                context_.messages.ShowText(this, text.Text("msgsavecancelled"), Prompts::Icon::Information);
            } else {
                // Any other failure names the file and adds the error text the save returned.
                context_.messages.ShowText(this, file + ' ' + text.Text("msgsavefail") + '\n' +
                                                     QString::fromStdString(saved->error()));
            }
        });
}

}  // namespace tesseron
