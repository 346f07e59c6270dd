/*
 * A top-level window that counts, off the window's thread, how a CoverageJob's tickets cover the
 * current game, and shows the result as a table, "if p" sentences and single-ticket odds. Start
 * checks the game, packs the input and the outcome into shared pointers and runs CountJob on a
 * BackgroundWork. Its completion callback either turns a failure into a status composer or stores
 * the CoverageTable and the figures needed to show it. ShowFigures builds every text again from
 * that stored state, so it runs again whenever the language switch changes the title action. The
 * copy button and Ctrl+C put the table on the clipboard as tab-separated text.
 */
#include "shared/widgets/CoverageWindow.h"

#include "app/core/LanguageChoice.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/InputRules.h"
#include "app/widgets/Placement.h"
#include "combos/core/CoverageSummary.h"
#include "common/InputFile.h"
#include "smart/core/CoverageTickets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <bit>
#include <cmath>
#include <variant>

namespace tesseron {

namespace {
// Far more lines than the largest ticket set the limits admit (as the command line reads).
constexpr std::uint64_t kLargestTicketFile = 64ull * 1024 * 1024;

// Numbers written as the language writes them: digit groups and the decimal sign.
QLocale LanguageLocale(const std::string& language) {
    // Chinese uses the Taiwan locale and Portuguese the Brazil locale; any other language gets US
    // English.
    if (language == kChinese) return QLocale(QLocale::Chinese, QLocale::Taiwan);
    if (language == kPortugal) return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString PercentText(const QLocale& locale, std::int64_t part, std::int64_t whole) {
    // Every '.' in ShareText's text becomes the locale's decimal point, so the Brazilian locale
    // shows a comma.
    return QString::fromStdString(ShareText(part, whole)).replace(QLatin1Char('.'), locale.decimalPoint());
}

// What the count ended with, composed again in the language of the moment.
struct CountFailure {
    // The default key is the cancelled message, so a default CountFailure stands for a cancelled
    // count.
    const char* key = "msgcoveragecancelled";
    std::int64_t line = 0;
    // Extra text, such as a file-read error, that is appended after the translated message.
    QString detail;
};
using CountResult = std::variant<CountFailure, CoverageTable>;

struct CountInput {
    CoverageJob job;
    int from = 0;
    int match = 0;
};

struct CountOutcome {
    // An outcome that is never filled in reads as cancelled.
    CountResult result = CountFailure{};
    std::int64_t tickets = 0;
    int poolSize = 0;
};

// Off the window's thread: the tickets read, checked and counted.
CountOutcome CountJob(const CountInput& input, WorkProgress& progress) {
    CountOutcome out;
    std::vector<NumberMask> masks;
    NumberMask pool = input.job.pool;
    // If both a file and lines are set, the file's text replaces the lines.
    if (!input.job.file.empty() || !input.job.lines.empty()) {
        std::string text = input.job.lines;
        if (!input.job.file.empty()) {
            // Reading is capped at kLargestTicketFile bytes.
            auto read = ReadInputFile(input.job.file, kLargestTicketFile, "a ticket file");
            if (!read) {
                out.result = CountFailure{"msgcoverageread", 0, QString::fromStdString(read.error())};
                return out;
            }
            text = std::move(*read);
        }
        // The reader gets the job's pool and returns the pool actually used, which replaces the
        // job's pool below.
        auto tickets = ReadCoverageTickets(text, input.from, input.match, input.job.pool);
        if (!tickets) {
            const CoverageTicketFault fault = tickets.error();
            // Outside-pool and wrong-count problems get their own messages; any other problem is
            // reported as "no tickets".
            const char* key = fault.problem == CoverageTicketProblem::OutsidePool  ? "msgcoverageoutside"
                              : fault.problem == CoverageTicketProblem::WrongCount ? "msgcoveragecount"
                                                                                   : "msgcoveragenone";
            out.result = CountFailure{key, fault.line, {}};
            return out;
        }
        masks = std::move(tickets->tickets);
        pool = tickets->pool;
    } else if (input.job.tickets) {
        // The mask sets bits 1 to from and leaves bit 0 clear. With from = 6, (1 << 6) - 1 is
        // 0b111111, and shifted left this gives 0b1111110, the numbers 1 to 6.
        const NumberMask game = ((NumberMask{1} << input.from) - 1) << 1;
        std::int64_t line = 0;
        for (NumberMask ticket : *input.job.tickets) {
            ++line;
            // A ticket fails if it holds a number outside the game, or outside a pool that is not
            // zero. line is the 1-based position of the failing ticket.
            if ((ticket & ~game) != 0 || (input.job.pool != 0 && (ticket & ~input.job.pool) != 0)) {
                out.result = CountFailure{"msgcoverageoutside", line, {}};
                return out;
            }
            // Each ticket must hold exactly match numbers.
            if (std::popcount(ticket) != input.match) {
                out.result = CountFailure{"msgcoveragecount", line, {}};
                return out;
            }
            // With no pool, the pool is the union of all tickets. For example, {1,2,3} and {3,4,5}
            // give a pool of {1,...,5} and a poolSize of 5.
            if (input.job.pool == 0) pool |= ticket;
        }
        // The masks are copied only after every ticket has passed, and the shared vector is left
        // unchanged.
        masks = *input.job.tickets;
    }
    // This also catches a job that has no file, no lines and no tickets.
    if (masks.empty()) {
        out.result = CountFailure{"msgcoveragenone", 0, {}};
        return out;
    }
    out.tickets = static_cast<std::int64_t>(masks.size());
    out.poolSize = std::popcount(pool);
    CoverageControl control;
    control.cancel = &progress.cancel;
    control.progress = ProgressInto(progress);
    // The count receives the work's cancel flag and progress, so Cancel and the bar reach into it.
    auto table = CountCoverage({input.from, input.match, masks, pool}, control);
    if (!table) {
        // Any failure other than TooLarge is reported as cancelled.
        out.result =
            CountFailure{table.error() == CoverageFailure::TooLarge ? "msgcoveragetoolarge" : "msgcoveragecancelled",
                         0,
                         {}};
        return out;
    }
    out.result = std::move(*table);
    return out;
}

// The flags leave out editing, so cells can be selected but not changed.
QTableWidgetItem* NumberItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// Qt::Window makes this a separate top-level window even though it has a parent.
CoverageWindow::CoverageWindow(AppContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context) {
    setObjectName("frmcoverage");
    // The title's key: the language switch sets this action's text, and its change is the
    // moment to compose the figures' texts again.
    title_ = new QAction(this);
    title_->setObjectName("frmcoverage");
    connect(title_, &QAction::changed, this, [this] {
        setWindowTitle(title_->text());
        ShowFigures();
    });

    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setObjectName("LabCoverageStatus");
    status_->setProperty("keepsOwnText", true);
    status_->setWordWrap(true);
    // Selectable status text lets the user copy an error message.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* busyRow = new QHBoxLayout;
    bar_ = new QProgressBar(this);
    bar_->setObjectName("BarCoverage");
    bar_->hide();
    SetAccessibleKey(bar_, "acc_coverageprogress");
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName("CmdCoverageCancel");
    cancelButton_->hide();
    busyRow->addWidget(bar_, 1);
    busyRow->addWidget(cancelButton_);
    layout->addWidget(status_);
    layout->addLayout(busyRow);

    auto* tableCaption = new QLabel(this);
    tableCaption->setObjectName("LabCoverageTable");
    // The four columns match the four header labels that ShowFigures sets.
    table_ = new QTableWidget(0, 4, this);
    PassTabOn(table_);
    table_->setObjectName("GridCoverage");
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableCaption->setBuddy(table_);
    auto* copyAction = new QAction(this);
    copyAction->setObjectName("CmdCoverageCopyAction");
    copyAction->setProperty("toolbarKey", true);  // no caption of its own: the button carries it
    // The shortcut works anywhere in the window, and CopyTable does nothing before the first
    // successful count.
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WindowShortcut);
    connect(copyAction, &QAction::triggered, this, &CoverageWindow::CopyTable);
    addAction(copyAction);

    auto* sentencesCaption = new QLabel(this);
    sentencesCaption->setObjectName("LabCoverageSentences");
    sentences_ = new QPlainTextEdit(this);
    sentences_->setTabChangesFocus(true);
    sentences_->setObjectName("TxtCoverageSentences");
    sentences_->setReadOnly(true);
    sentencesCaption->setBuddy(sentences_);
    auto* oddsCaption = new QLabel(this);
    oddsCaption->setObjectName("LabCoverageOdds");
    odds_ = new QPlainTextEdit(this);
    odds_->setTabChangesFocus(true);
    odds_->setObjectName("TxtCoverageOdds");
    odds_->setReadOnly(true);
    oddsCaption->setBuddy(odds_);

    layout->addWidget(tableCaption);
    layout->addWidget(table_, 2);
    layout->addWidget(sentencesCaption);
    layout->addWidget(sentences_, 2);
    layout->addWidget(oddsCaption);
    layout->addWidget(odds_, 1);

    auto* buttons = new QHBoxLayout;
    copyButton_ = new QPushButton(this);
    copyButton_->setObjectName("CmdCoverageCopy");
    // Copy stays disabled until a table exists.
    copyButton_->setEnabled(false);
    auto* close = new QPushButton(this);
    close->setObjectName("CmdCoverageClose");
    buttons->addStretch();
    buttons->addWidget(copyButton_);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    work_ = new BackgroundWork(bar_, this);
    connect(copyButton_, &QPushButton::clicked, this, &CoverageWindow::CopyTable);
    connect(cancelButton_, &QPushButton::clicked, this, &CoverageWindow::CancelWork);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    TranslateWindow(this, context_.localization);
    context_.windows.Add(this);
    resize(640, 720);
    PlaceWindow(this);
}

// The completion callback captures this, so the work is abandoned before the window goes.
CoverageWindow::~CoverageWindow() { work_->Abandon(); }

void CoverageWindow::closeEvent(QCloseEvent* event) {
    work_->Cancel();  // closing stops a count; the figures stay for the next time
    QWidget::closeEvent(event);
}

void CoverageWindow::SetBusy(bool busy) {
    cancelButton_->setVisible(busy);
    cancelButton_->setEnabled(busy);
    // Copy is enabled only when the window is idle and a table has been counted.
    copyButton_->setEnabled(!busy && counted_.has_value());
}

void CoverageWindow::CancelWork() { work_->Cancel(); }

void CoverageWindow::ShowStatus(const QString& text) { status_->setText(text); }

void CoverageWindow::Start(const CoverageJob& job) {
    // A new start abandons a running count instead of waiting for it.
    if (work_->IsRunning()) work_->Abandon();
    const int from = context_.currentGame.from;
    const int match = context_.currentGame.match;
    // An unsupported game gets a message and no count, and the status and figures shown stay as
    // they were.
    if (!CoverageServesGame(from, match)) {
        context_.messages.ShowText(this, context_.localization.Text("msgcoveragegame"));
        return;
    }
    // The input and the outcome are shared so that the job and the completion callback both keep
    // them alive.
    auto input = std::make_shared<CountInput>(CountInput{job, from, match});
    auto counted = std::make_shared<CountOutcome>();
    SetBusy(true);
    // The status is kept as a function rather than a text, so ShowFigures can compose it again in
    // a newly chosen language.
    composeStatus_ = [this] { return context_.localization.Text("msgcoveragerunning"); };
    ShowStatus(composeStatus_());
    work_->Start([input, counted](WorkProgress& progress) { *counted = CountJob(*input, progress); },
                 [this, input, counted] {
                     SetBusy(false);
                     // A requested cancel overwrites the result even when the job finished, so a
                     // cancelled count never replaces the figures shown.
                     if (work_->CancelRequested()) counted->result = CountFailure{};
                     if (const auto* failure = std::get_if<CountFailure>(&counted->result)) {
                         // The figures shown before stay; the status says why nothing changed.
                         const CountFailure shown = *failure;
                         composeStatus_ = [this, shown] {
                             QString text = context_.localization.Text(shown.key);
                             // The line number is inserted only when it is positive; file-read and
                             // "none" failures carry 0.
                             if (shown.line > 0) text = text.arg(shown.line);
                             if (!shown.detail.isEmpty()) text += ' ' + shown.detail;
                             return text;
                         };
                         ShowStatus(composeStatus_());
                         // A cancellation shows only in the status; every other failure also gets
                         // a message box.
                         if (std::string_view(shown.key) != "msgcoveragecancelled") {
                             context_.messages.ShowText(this, composeStatus_());
                         }
                         return;
                     }
                     counted_ = std::get<CoverageTable>(std::move(counted->result));
                     from_ = input->from;
                     match_ = input->match;
                     ticketCount_ = counted->tickets;
                     poolSize_ = counted->poolSize;
                     // A null composer tells ShowFigures to write the summary instead.
                     composeStatus_ = nullptr;
                     // The first SetBusy call ran before counted_ was set, so it is repeated here
                     // to enable Copy for the new table.
                     SetBusy(false);
                     ShowFigures();
                 });
}

void CoverageWindow::ShowFigures() {
    const Localization& text = context_.localization;
    // The Cancel caption is refreshed only while it is visible, which is while the work runs.
    if (work_->IsRunning()) cancelButton_->setText(text.Text("CmdCoverageCancel"));
    // The headers are translated even before any count exists.
    table_->setHorizontalHeaderLabels({text.Text("msgcoveragep"), text.Text("msgcoveragebest"),
                                       text.Text("msgcoveragedrawings"), text.Text("msgcoverageshare")});
    // Without a table, only the status can be shown.
    if (!counted_) {
        if (composeStatus_) ShowStatus(composeStatus_());
        return;
    }
    const QLocale locale = LanguageLocale(text.CurrentLanguage());
    const CoverageTable& table = *counted_;
    // A failure after an earlier success keeps the old figures but shows the failure's status.
    if (composeStatus_) {
        ShowStatus(composeStatus_());
    } else {
        ShowStatus(text.Text("msgcoveragesummary")
                       .arg(locale.toString(static_cast<qlonglong>(ticketCount_)))
                       .arg(poolSize_)
                       .arg(locale.toString(static_cast<qlonglong>(table.total))));
    }

    const std::vector<CoverageRow> rows = CoverageRows(table);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const CoverageRow& row = rows[index];
        const int line = static_cast<int>(index);
        table_->setItem(line, 0, NumberItem(QString::number(row.p)));
        table_->setItem(line, 1, NumberItem(QString::number(row.best)));
        table_->setItem(line, 2, NumberItem(locale.toString(static_cast<qlonglong>(row.count))));
        table_->setItem(line, 3, NumberItem(PercentText(locale, row.count, row.drawingsWithP)));
    }

    QStringList sentences;
    // Sentences run from match down to 1, and a p with no shares is skipped.
    for (int p = match_; p >= 1; --p) {
        const std::vector<AtLeastShare> shares = AtLeastShares(table, p);
        if (shares.empty()) continue;
        QStringList parts;
        for (const AtLeastShare& share : shares) {
            const QString percent = PercentText(locale, share.count, share.drawingsWithP);
            // The first part of a sentence uses the "least" pattern, and the parts after it use
            // "then".
            parts << (parts.isEmpty() ? text.Text("msgcoverageleast").arg(share.best).arg(percent)
                                      : text.Text("msgcoveragethen").arg(share.best).arg(percent));
        }
        // A full-width comma carries its own space.
        QString comma = text.Text("msgcoveragecomma");
        // An ASCII comma gets a space; any other comma text is used as it is.
        if (comma == QLatin1String(",")) comma += ' ';
        sentences << text.Text("msgcoverageif").arg(p).arg(poolSize_).arg(parts.join(comma));
    }
    sentences_->setPlainText(sentences.join('\n'));

    QStringList odds;
    for (int hits = match_; hits >= 1; --hits) {
        const double x = SingleTicketOdds(from_, match_, hits);
        // Non-positive odds are left out.
        if (x <= 0) continue;
        const QString figure =
            x >= 100 ? locale.toString(static_cast<qlonglong>(std::llround(x))) : locale.toString(x, 'f', 1);
        odds << text.Text("msgcoverageodds").arg(hits).arg(figure);
    }
    odds_->setPlainText(odds.join('\n'));
    // Copy is enabled only when no new count is running.
    copyButton_->setEnabled(!work_->IsRunning());
}

// Builds a heading line and one line per row, with tab-separated cells, an empty cell for any
// missing item and a closing newline. For example, two rows give three lines.
QString CoverageWindow::TableText() const {
    QStringList lines;
    QStringList headings;
    for (int column = 0; column < table_->columnCount(); ++column) {
        const QTableWidgetItem* heading = table_->horizontalHeaderItem(column);
        headings << (heading != nullptr ? heading->text() : QString());
    }
    lines << headings.join('\t');
    for (int row = 0; row < table_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table_->columnCount(); ++column) {
            const QTableWidgetItem* item = table_->item(row, column);
            cells << (item != nullptr ? item->text() : QString());
        }
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

void CoverageWindow::CopyTable() {
    // Nothing is copied before the first successful count, even through the shortcut.
    if (!counted_) return;
    QApplication::clipboard()->setText(TableText());
}

}  // namespace tesseron
