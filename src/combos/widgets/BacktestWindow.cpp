/*
 * Runs a backtest of the filter conditions over the current game's past drawings in the
 * background, and shows the outcome in a condition table, a bar chart and a per-drawing table. Run
 * gathers the scheme, either the panel's checked conditions or the automatic one, reads the
 * drawings oldest first and hands a request to BackgroundWork. The finishing callback stores the
 * outcome together with the drawings' numbers, labels and match size. ShowOutcome builds every
 * text from those stored members, so it runs again on each language change, and a cancelled run
 * keeps what was shown before.
 */
#include "combos/widgets/BacktestWindow.h"

#include "app/core/LanguageChoice.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/Placement.h"
#include "combos/core/CoverageSummary.h"
#include "combos/widgets/BacktestChart.h"
#include "combos/widgets/FilterPanel.h"
#include "data/core/DrawDatabase.h"
#include "filter/core/GameFilterInput.h"
#include "shared/widgets/DrawingPanels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tesseron {

namespace {
// The count the spin box starts at; Run caps it by the number of drawings available.
constexpr int kDefaultCount = 100;

QTableWidgetItem* ReadOnlyItem(const QVariant& value) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Values are stored as data rather than text, and every non-string value is aligned right.
    if (value.typeId() != QMetaType::QString) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidget* ResultTable(QWidget* parent, const char* name, int columns, bool sortable) {
    auto* table = new QTableWidget(0, columns, parent);
    table->setObjectName(name);
    PassTabOn(table);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The text column takes the room left; the figures keep theirs whole.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A sortable table stretches its first column, the condition captions; the drawings table
    // stretches its last, the conditions that removed each drawing.
    table->horizontalHeader()->setSectionResizeMode(sortable ? 0 : columns - 1, QHeaderView::Stretch);
    table->setSortingEnabled(sortable);
    return table;
}

QLabel* Caption(QWidget* parent, const char* name, QWidget* buddy) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // The buddy makes the label's mnemonic move focus to the control it names.
    label->setBuddy(buddy);
    return label;
}
}  // namespace

BacktestWindow::BacktestWindow(AppContext& context, FilterPanel& panel, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), panel_(&panel), database_(context, this) {
    setObjectName("frmbacktest");
    // The title's key: the language switch sets this action's text, and its change is the
    // moment to compose the outcome's texts again.
    title_ = new QAction(this);
    title_->setObjectName("frmbacktest");
    connect(title_, &QAction::changed, this, [this] {
        setWindowTitle(title_->text());
        ShowOutcome();
    });

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    count_ = new QSpinBox(this);
    count_->setObjectName("TxtBacktestCount");
    // Up to a million drawings may be asked for; fewer are tested when the game has fewer.
    count_->setRange(1, 1'000'000);
    count_->setValue(kDefaultCount);
    panelScheme_ = new QRadioButton(this);
    panelScheme_->setObjectName("OptBacktestPanel");
    // The panel's scheme is the default; the automatic option is its exclusive alternative, since
    // both radio buttons share this parent.
    panelScheme_->setChecked(true);
    automatic_ = new QRadioButton(this);
    automatic_->setObjectName("OptBacktestAutomatic");
    runButton_ = new QPushButton(this);
    runButton_->setObjectName("CmdBacktestRun");
    runButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("CmdBacktestCancel");
    // Cancel shows only while a run is busy; SetBusy switches it.
    cancelButton_->hide();
    choices->addWidget(Caption(this, "LabBacktestCount", count_));
    choices->addWidget(count_);
    choices->addSpacing(12);
    choices->addWidget(panelScheme_);
    choices->addWidget(automatic_);
    choices->addStretch();
    choices->addWidget(runButton_);
    choices->addWidget(cancelButton_);
    layout->addLayout(choices);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("BarBacktest");
    SetAccessibleKey(bar_, "acc_backtestprogress");
    bar_->hide();
    layout->addWidget(bar_);
    kept_ = new QLabel(this);
    kept_->setObjectName("LabBacktestKept");
    kept_->setProperty("keepsOwnText", true);
    kept_->setWordWrap(true);
    // The summary line can be selected with the mouse and copied.
    kept_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = kept_->font();
    bold.setBold(true);
    kept_->setFont(bold);
    layout->addWidget(kept_);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* upper = new QWidget(splitter);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    auto* conditionSide = new QVBoxLayout;
    conditions_ = ResultTable(upper, "GridBacktestConditions", 3, true);
    conditionSide->addWidget(Caption(upper, "LabBacktestConditions", conditions_));
    conditionSide->addWidget(conditions_, 1);
    auto* chartSide = new QVBoxLayout;
    // Thirty-five bars need more height than the window may give: the chart scrolls.
    auto* chartScroll = new QScrollArea(upper);
    chartScroll->setWidgetResizable(true);
    chartScroll->setFocusPolicy(Qt::NoFocus);
    chart_ = new BacktestChart(chartScroll);
    SetAccessibleKey(chart_, "acc_backtestchart");
    chartScroll->setWidget(chart_);
    chartSide->addWidget(Caption(upper, "LabBacktestChart", chart_));
    chartSide->addWidget(chartScroll, 1);
    upperLayout->addLayout(conditionSide, 1);
    upperLayout->addLayout(chartSide, 1);
    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    drawings_ = ResultTable(lower, "GridBacktestDrawings", 4, false);
    lowerLayout->addWidget(Caption(lower, "LabBacktestDrawings", drawings_));
    lowerLayout->addWidget(drawings_, 1);
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(this);
    close->setObjectName("CmdBacktestClose");
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The progress bar is handed to the background work that runs each backtest.
    work_ = new BackgroundWork(bar_, this);
    connect(runButton_, &QPushButton::clicked, this, &BacktestWindow::Run);
    connect(cancelButton_, &QPushButton::clicked, this, &BacktestWindow::CancelWork);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    TranslateWindow(this, context_.localization);
    context_.windows.Add(this);
    resize(900, 720);
    PlaceWindow(this);
}

// A run's finishing callback captures this window, so the work is abandoned before the window is
// destroyed.
BacktestWindow::~BacktestWindow() { work_->Abandon(); }

void BacktestWindow::closeEvent(QCloseEvent* event) {
    // Closing stops a run; the window is kept with its figures for the next time it is opened.
    work_->Cancel();
    QWidget::closeEvent(event);
}

void BacktestWindow::SetBusy(bool busy) {
    // The count, the scheme choice and Run are locked while a run is busy, so no second run or
    // change of choice starts mid-run; Cancel takes their place.
    for (QWidget* control : std::initializer_list<QWidget*>{count_, panelScheme_, automatic_, runButton_}) {
        control->setEnabled(!busy);
    }
    cancelButton_->setVisible(busy);
    cancelButton_->setEnabled(busy);
}

void BacktestWindow::CancelWork() { work_->Cancel(); }

void BacktestWindow::Run() {
    if (work_->IsRunning()) return;
    const bool automatic = automatic_->isChecked();
    FilterSettings scheme;
    if (!automatic) {
        // Without a panel its scheme cannot be read, so nothing runs.
        if (!panel_) return;
        scheme = panel_->Settings();
        bool anyChecked = false;
        // With no condition checked there is nothing to test, so the player is told and nothing
        // runs.
        for (int condition = 0; condition < kFilterConditionCount; ++condition) {
            anyChecked = anyChecked || IsConditionChecked(scheme, condition);
        }
        if (!anyChecked) {
            context_.messages.Show(this, "msgbacktestnone", Prompts::Icon::Information);
            return;
        }
    }
    const Database* database = database_.Get();
    if (database == nullptr) return;  // the connection has told the player
    const int from = context_.currentGame.from;
    const int match = context_.currentGame.match;
    auto records = ReadDrawings(*database, context_.currentGame.cpid);
    if (!records) {
        context_.messages.ShowText(this, context_.localization.Text("msgbacktestread") + ' ' +
                                             QString::fromStdString(records.error().message));
        return;
    }
    // A run needs at least two drawings; fewer get a message instead.
    if (records->size() < 2) {
        context_.messages.Show(this, "msgbacktestfew", Prompts::Icon::Information);
        return;
    }
    // Oldest first, as the run takes them; the store lists newest first.
    auto drawings = std::make_shared<std::vector<TicketNumbers>>(AutomaticSchemeDrawings(*records, match));
    std::vector<QString> labels;
    labels.reserve(records->size());
    // The records are walked backwards so the labels come oldest first, and labels[i] names
    // drawings[i].
    for (auto record = records->rbegin(); record != records->rend(); ++record) {
        labels.push_back(LabelText(record->lotissue));
    }

    auto request = std::make_shared<BacktestRequest>();
    request->from = from;
    request->match = match;
    // The request holds its own copy of the drawings; the shared vector is kept for the finishing
    // step, which moves it into numbers_.
    request->drawings = *drawings;
    request->scheme = scheme;
    request->automatic = automatic;
    // Only as many drawings are asked for as exist: 100 asked over 40 drawings becomes 40.
    request->last = std::min(count_->value(), static_cast<int>(drawings->size()));
    // The outcome starts as Cancelled, so a run that never assigns it is treated as cancelled when
    // it finishes.
    auto outcome =
        std::make_shared<std::expected<BacktestOutcome, BacktestFailure>>(std::unexpected(BacktestFailure::Cancelled));
    SetBusy(true);
    cancelled_ = false;
    work_->Start(
        [request, drawings, outcome](WorkProgress& progress) {
            // This part receives the WorkProgress: its cancel flag goes to the backtest, and
            // progress is reported as done out of total.
            BacktestControl control;
            control.cancel = &progress.cancel;
            control.progress = [&progress](int done, int total) { progress.Report(done, total); };
            *outcome = RunBacktest(*request, control);
        },
        [this, drawings, outcome, labels = std::move(labels), match]() mutable {
            // The labels and match size were captured when the run started, so a game changed in
            // the meantime does not alter this outcome.
            SetBusy(false);
            // Any failure, and any cancel request even from a run that got through, is shown as a
            // cancelled run that keeps the previous outcome.
            if (!*outcome || work_->CancelRequested()) {
                // What was shown stays; the line above the tables says the run was cancelled.
                cancelled_ = true;
                ShowOutcome();
                return;
            }
            outcome_ = std::move(**outcome);
            // A new outcome lists the conditions in their own order until a heading is clicked.
            conditions_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
            // numbers_, labels_ and match_ are replaced together with outcome_, so ShowOutcome
            // indexes a matching set.
            numbers_ = std::move(*drawings);
            labels_ = std::move(labels);
            match_ = match;
            ShowOutcome();
        });
}

void BacktestWindow::ShowOutcome() {
    const Localization& text = context_.localization;
    // Headers are set on every call, so a language change renames them even before any outcome
    // exists.
    conditions_->setHorizontalHeaderLabels(
        {text.Text("msgbacktestcondition"), text.Text("msgbacktestremoved"), text.Text("msgbacktestshare")});
    drawings_->setHorizontalHeaderLabels({text.Text("msgbacktestlabel"), text.Text("msgbacktestnumbers"),
                                          text.Text("msgbacktestresult"), text.Text("msgbacktestremovedby")});
    QString keptLine;
    if (outcome_) {
        const BacktestOutcome& outcome = *outcome_;
        const auto tested = static_cast<std::int64_t>(outcome.drawings.size());
        // Only the Portugal language uses a decimal comma, which replaces the point of ShareText
        // in the figures shown.
        const QChar decimal = text.CurrentLanguage() == "Portugal" ? QLatin1Char(',') : QLatin1Char('.');
        const auto percent = [decimal](std::int64_t part, std::int64_t whole) {
            return QString::fromStdString(ShareText(part, whole)).replace(QLatin1Char('.'), decimal);
        };
        // The arguments fill the kept message in order: kept drawings, drawings tested, then their
        // share.
        keptLine = text.Text("msgbacktestkept").arg(outcome.kept).arg(tested).arg(percent(outcome.kept, tested));

        // Sorting is off while rows are filled, because Qt may move a row of a sorted table
        // between setItem calls; switching it back on sorts by the header's current indicator.
        conditions_->setSortingEnabled(false);
        conditions_->setRowCount(0);
        std::vector<BacktestChart::Bar> bars;
        // Only checked conditions get a row and a bar, in condition order, so the table and the
        // chart start out in the same order.
        for (int condition = 0; condition < kFilterConditionCount; ++condition) {
            if (!outcome.checked[static_cast<std::size_t>(condition)]) continue;
            const int removed = outcome.removed[static_cast<std::size_t>(condition)];
            const QString caption = text.Text(FilterPanel::ConditionCaptionKey(condition));
            const int row = conditions_->rowCount();
            conditions_->insertRow(row);
            conditions_->setItem(row, 0, ReadOnlyItem(caption));
            conditions_->setItem(row, 1, ReadOnlyItem(removed));
            conditions_->setItem(row, 2, ReadOnlyItem(SharePercent(removed, tested)));
            bars.push_back({caption, SharePercent(removed, tested), percent(removed, tested) + QStringLiteral(" %")});
        }
        conditions_->setSortingEnabled(true);
        chart_->SetBars(std::move(bars));

        drawings_->setRowCount(static_cast<int>(outcome.drawings.size()));
        // match_ is clamped to 0..kMaxTicketNumbers before it sets how many numbers each row
        // shows.
        const std::size_t count = static_cast<std::size_t>(std::clamp(match_, 0, kMaxTicketNumbers));
        for (std::size_t row = 0; row < outcome.drawings.size(); ++row) {
            const BacktestDrawing& drawing = outcome.drawings[row];
            // A drawing index outside the stored numbers shows as zeros, and one outside the
            // labels gets an empty label.
            const bool known = drawing.index < numbers_.size();
            QStringList numbers;
            for (std::size_t position = 0; position < count; ++position) {
                numbers << QStringLiteral("%1").arg(known ? numbers_[drawing.index][position] : 0, 2, 10,
                                                    QLatin1Char('0'));
            }
            QStringList removers;
            for (int condition = 0; condition < kFilterConditionCount; ++condition) {
                // removedBy holds one bit per condition: 0b101 lists conditions 0 and 2, their
                // captions joined by "; ".
                if (((drawing.removedBy >> condition) & 1) != 0) {
                    removers << text.Text(FilterPanel::ConditionCaptionKey(condition));
                }
            }
            const int line = static_cast<int>(row);
            drawings_->setItem(line, 0,
                               ReadOnlyItem(drawing.index < labels_.size() ? labels_[drawing.index] : QString()));
            drawings_->setItem(line, 1, ReadOnlyItem(numbers.join(' ')));
            drawings_->setItem(line, 2,
                               ReadOnlyItem(
                                   text.Text(drawing.Kept() ? "msgbacktestkeptword" : "msgbacktestremovedword")));
            drawings_->setItem(line, 3, ReadOnlyItem(removers.join(QStringLiteral("; "))));
        }
    }
    // A cancelled run puts the cancel message before the last kept line, or shows it alone when
    // there is no outcome.
    if (cancelled_)
        keptLine =
            text.Text("msgbacktestcancelled") + (keptLine.isEmpty() ? QString() : QStringLiteral(" - ") + keptLine);
    kept_->setText(keptLine);
}

}  // namespace tesseron
