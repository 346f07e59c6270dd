// The back-test window and the coverage window driven through the real main window: their
// figures against the core functions they show, and a cancelled run that leaves each window
// as it was and ready for the next.

#include "app/widgets/AppContext.h"
#include "app/widgets/BackgroundWork.h"
#include "app/widgets/ControlArray.h"
#include "combos/core/CoverageSummary.h"
#include "combos/core/WheelTable.h"
#include "combos/widgets/BacktestChart.h"
#include "combos/widgets/BacktestWindow.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/FilterPanel.h"
#include "combos/widgets/WheelTab.h"
#include "data/core/DrawDatabase.h"
#include "filter/core/Backtest.h"
#include "filter/core/FilterConditions.h"
#include "filter/core/GameFilterInput.h"
#include "gui/MainWindow.h"
#include "shared/widgets/CoverageWindow.h"
#include "shared/widgets/DrawingPanels.h"
#include "smart/core/CoverageTickets.h"
#include "smart/widgets/PrizeCheckTab.h"

#include "ProgramFolderFixture.h"
#include "RunningProgram.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <limits>
#include <map>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// s-8-5-4.dat, the first item of Combo2: three tickets over eight positions that hold 4 when
// 5 of the 8 numbers are drawn.
void WriteSmallMatrix(const ProgramFolderFixture& folder) {
    // The inc folder must exist before the table file can be written into it; the write's result
    // is ignored.
    QDir(folder.FilePath(".")).mkpath("inc");
    // Entries are positions 1 to 8, and they take on the numbers typed into the Txtsh boxes once
    // the wheel is applied.
    const std::vector<std::vector<int>> tickets{{8, 1, 2, 3, 4, 5}, {1, 2, 6, 7, 8, 3}, {4, 5, 6, 7, 8, 2}};
    (void)WriteWheelTable(folder.Path() / "inc" / "s-8-5-4.dat", tickets);
}

struct Program : RunningProgram {
    // The comma operator writes the matrix before the base constructor receives the folder, so the
    // file is already on disk when the running program starts and fills Combo2.
    explicit Program(const ProgramFolderFixture& folder) : RunningProgram((WriteSmallMatrix(folder), folder)) {}

    BacktestWindow* OpenBacktest() {
        Child<QPushButton>("CmdBacktest")->click();
        return Combinations().Backtest();
    }
    // The small matrix wheeled on `numbers`, counted in the coverage window.
    CoverageWindow* WheelCoverage(const std::vector<int>& numbers) {
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to make
        // the wheel tab load the chosen matrix.
        auto* combo = Child<QComboBox>("Combo2");
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        // Box i receives numbers[i], so the vector's order decides which number each matrix
        // position stands for.
        for (std::size_t box = 0; box < numbers.size(); ++box) {
            ChildAt<QLineEdit>("Txtsh", static_cast<int>(box))->setText(QString::number(numbers[box]));
        }
        Child<QPushButton>("CmdCoverageWheel")->click();
        CoverageWindow* window = windows.mainWindow->Coverage();
        // Wait returns after the count and its finishing step, so the returned window already
        // holds its table; it is null when no coverage window was created.
        if (window != nullptr) window->Work().Wait();
        return window;
    }
    // Reads the current game's drawings through a fresh connection and gives an empty list when
    // the read fails.
    std::vector<DrawRecord> Drawings() {
        DrawDatabaseConnection connection(context, nullptr);
        auto drawings = ReadDrawings(*connection.Get(), context.currentGame.cpid);
        return drawings ? *drawings : std::vector<DrawRecord>{};
    }
};

// The condition table as shown: caption -> removed count.
std::map<QString, int> ShownConditions(const QTableWidget* table) {
    std::map<QString, int> shown;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The count comes from DisplayRole data, not from the text, so the comparison uses the
        // number the table sorts on; rows with the same caption would collapse into one entry.
        shown[table->item(row, 0)->text()] = table->item(row, 1)->data(Qt::DisplayRole).toInt();
    }
    return shown;
}

// Columns 0 to 2 are read back as a coverage row, and thousands separators are stripped first, so
// "1,234" becomes 1234; the fourth field is set to 0 and is never compared.
std::vector<CoverageRow> ShownCoverage(const QTableWidget* table) {
    std::vector<CoverageRow> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QString count = table->item(row, 2)->text();
        count.remove(',');
        rows.push_back(
            {table->item(row, 0)->text().toInt(), table->item(row, 1)->text().toInt(), count.toLongLong(), 0});
    }
    return rows;
}

}  // namespace

class BacktestCoverageWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void backtestShowsTheRunsFigures_data() {
        // Each row selects between the panel scheme and the automatic scheme and sets how many of
        // the latest drawings are tested.
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("last");
        QTest::newRow("scheme on the panel") << false << 40;
        QTest::newRow("automatic scheme before each drawing") << true << 25;
    }
    void backtestShowsTheRunsFigures() {
        QFETCH(bool, automatic);
        QFETCH(int, last);
        ProgramFolderFixture folder;
        Program program(folder);
        // A hand-set scheme that removes some drawings and keeps others: sum, odd count, span
        // and the overlap with every earlier drawing.
        FilterPanel& panel = program.Combinations().Filter();
        FilterSettings scheme = panel.Settings();
        // Condition c keeps its lower bound at index 2c and its upper bound at 2c+1; condition 16,
        // for example, uses bounds 32 and 33.
        const auto set = [&scheme](int condition, const char* lower, const char* upper) {
            scheme.checks[static_cast<std::size_t>(condition)] = kChecked;
            scheme.bounds[static_cast<std::size_t>(2 * condition)] = lower;
            scheme.bounds[static_cast<std::size_t>(2 * condition + 1)] = upper;
        };
        set(0, "120", "180");
        set(1, "2", "4");
        set(16, "30", "48");
        // The overlap-with-history condition has its own named constants, so it is set here
        // directly instead of through set.
        scheme.checks[kHistoryMatchCondition] = kChecked;
        scheme.bounds[kHistoryMatchBox] = "4";
        panel.ApplySettings(scheme);

        BacktestWindow* window = program.OpenBacktest();
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->CountBox()->value(), 100);  // the default
        window->CountBox()->setValue(last);
        if (automatic) window->AutomaticChoice()->setChecked(true);
        window->findChild<QPushButton*>("CmdBacktestRun")->click();
        // Outcome is filled by the finishing step, which Wait guarantees has run.
        window->Work().Wait();
        QVERIFY(window->Outcome().has_value());

        const std::vector<DrawRecord> records = program.Drawings();
        // The expected figures come from the core back-test, fed the same drawings, game range,
        // scheme and count that the window used.
        const std::vector<TicketNumbers> drawings = AutomaticSchemeDrawings(records, program.context.currentGame.match);
        BacktestRequest request;
        request.from = program.context.currentGame.from;
        request.match = program.context.currentGame.match;
        request.drawings = drawings;
        request.scheme = panel.Settings();
        request.automatic = automatic;
        request.last = last;
        const auto expected = RunBacktest(request);
        QVERIFY(expected.has_value());
        // Only the panel scheme is fixed by the test, so only that case can require both kept and
        // removed drawings to be present.
        if (!automatic) {
            QVERIFY2(expected->kept > 0 && expected->kept < last,
                     "the fixture must keep some drawings and remove others");
        }

        // Conditions: each checked one with its caption and count, and only those.
        std::map<QString, int> wanted;
        // Only checked conditions enter the map, keyed by their caption in the current language.
        for (int condition = 0; condition < kFilterConditionCount; ++condition) {
            if (!expected->checked[static_cast<std::size_t>(condition)]) continue;
            wanted[program.context.localization.Text(FilterPanel::ConditionCaptionKey(condition))] =
                expected->removed[static_cast<std::size_t>(condition)];
        }
        QCOMPARE(ShownConditions(window->Conditions()), wanted);
        // The chart has one bar per checked condition.
        QCOMPARE(window->Chart()->Bars().size(), wanted.size());
        const QString kept = window->findChild<QLabel*>("LabBacktestKept")->text();
        // For example, 17 kept out of 40 must appear in the label as "17 of 40".
        QVERIFY2(kept.contains(QStringLiteral("%1 of %2").arg(expected->kept).arg(last)), qPrintable(kept));

        // Drawings: oldest tested first, with the label, the numbers, the verdict and the
        // conditions that removed each.
        QTableWidget* table = window->Drawings();
        QCOMPARE(table->rowCount(), last);
        for (int row = 0; row < last; ++row) {
            const BacktestDrawing& drawing = expected->drawings[static_cast<std::size_t>(row)];
            // drawing.index counts back from the newest record, so index 0 maps to the last
            // element of records.
            const DrawRecord& record = records[records.size() - 1 - drawing.index];
            QCOMPARE(table->item(row, 0)->text(), LabelText(record.lotissue));
            // The numbers cell begins with the first number padded to two digits and followed by a
            // space, so 7 appears as "07 ".
            QVERIFY(table->item(row, 1)->text().startsWith(
                QStringLiteral("%1 ").arg(drawings[drawing.index][0], 2, 10, QLatin1Char('0'))));
            QCOMPARE(table->item(row, 2)->text(), drawing.Kept() ? QString("kept") : QString("removed"));
            QStringList removers;
            for (int condition = 0; condition < kFilterConditionCount; ++condition) {
                // Bit c of removedBy marks condition c as a remover; removedBy 0b101, for example,
                // gives captions 0 and 2 joined by "; ".
                if ((drawing.removedBy >> condition) & 1) {
                    removers << program.context.localization.Text(FilterPanel::ConditionCaptionKey(condition));
                }
            }
            QCOMPARE(table->item(row, 3)->text(), removers.join("; "));
        }

        // Sorting by the removed count puts the largest first, and the texts follow a switch.
        window->Conditions()->sortItems(1, Qt::DescendingOrder);
        // Starting at the int maximum lets the first row pass the non-increasing check whatever
        // its count.
        int previous = std::numeric_limits<int>::max();
        for (int row = 0; row < window->Conditions()->rowCount(); ++row) {
            const int removed = window->Conditions()->item(row, 1)->data(Qt::DisplayRole).toInt();
            QVERIFY(removed <= previous);
            previous = removed;
        }
        // Switching language while the window is open has to retranslate the title, the kept label
        // and the condition captions.
        program.windows.mainWindow->SwitchLanguage("Portugal");
        QCOMPARE(window->windowTitle(), program.context.localization.Text("frmbacktest"));
        QVERIFY(window->findChild<QLabel*>("LabBacktestKept")->text().startsWith("O esquema"));
        // The LabHe caption must appear exactly once after the switch, so the condition rows were
        // renamed rather than duplicated.
        QCOMPARE(ShownConditions(window->Conditions()).count(program.context.localization.Text("LabHe")),
                 std::size_t{1});
    }

    void backtestRefusesAnEmptyPanelScheme() {
        ProgramFolderFixture folder;
        Program program(folder);
        // Empty settings leave no condition checked, so the panel scheme has nothing to test.
        program.Combinations().Filter().ApplySettings(FilterSettings{});
        BacktestWindow* window = program.OpenBacktest();
        window->findChild<QPushButton*>("CmdBacktestRun")->click();
        // The refusal happens before any background work starts: a message is shown and no outcome
        // is stored.
        QVERIFY(!window->Work().IsRunning());
        QVERIFY(!program.prompts.messages.empty());
        QCOMPARE(program.prompts.messages.back().text, program.context.localization.Text("msgbacktestnone"));
        QVERIFY(!window->Outcome().has_value());
    }

    void cancelledBacktestKeepsTheFiguresAndRunsAgain() {
        ProgramFolderFixture folder;
        Program program(folder);
        BacktestWindow* window = program.OpenBacktest();
        window->AutomaticChoice()->setChecked(true);
        window->CountBox()->setValue(30);
        auto* run = window->findChild<QPushButton*>("CmdBacktestRun");
        run->click();
        window->Work().Wait();
        QVERIFY(window->Outcome().has_value());
        const int kept = window->Outcome()->kept;

        // A much larger count, for which the run is expected to still be going when Cancel is
        // pressed.
        window->CountBox()->setValue(1000);
        run->click();
        QVERIFY(window->Work().IsRunning());
        QVERIFY(!run->isEnabled());
        window->findChild<QPushButton*>("CmdBacktestCancel")->click();
        window->Work().Wait();
        // A cancelled run must not replace the previous outcome, so the 30-drawing result stays in
        // place.
        QCOMPARE(window->Outcome()->drawings.size(), std::size_t{30});  // the earlier run stays
        QCOMPARE(window->Outcome()->kept, kept);
        QCOMPARE(window->Drawings()->rowCount(), 30);
        QVERIFY(window->findChild<QLabel*>("LabBacktestKept")
                    ->text()
                    .startsWith(program.context.localization.Text("msgbacktestcancelled")));
        // The Run button, disabled while the work was running, comes back after the cancel.
        QVERIFY(run->isEnabled());

        window->CountBox()->setValue(12);
        run->click();
        window->Work().Wait();
        // A run after a cancel replaces the table with its own figures.
        QCOMPARE(window->Drawings()->rowCount(), 12);
    }

    void coverageOfAWheelEqualsTheCount() {
        ProgramFolderFixture folder;
        Program program(folder);
        // Eight numbers fill the eight positions of the small matrix.
        const std::vector<int> numbers{3, 11, 17, 22, 28, 35, 41, 49};
        CoverageWindow* window = program.WheelCoverage(numbers);
        QVERIFY(window != nullptr && window->isVisible());
        QVERIFY(window->Counted().has_value());

        std::string lines;
        // The wheeled tickets are read back from the wheel tab's list, one line of text per
        // ticket.
        for (int line = 0; line < program.windows.mainWindow->Wheel().Tickets()->count(); ++line) {
            lines += program.windows.mainWindow->Wheel().Tickets()->item(line)->text().toStdString() + "\n";
        }
        // The pool has one bit per chosen number; 3, for example, sets bit 3.
        NumberMask pool = 0;
        for (int number : numbers) pool |= NumberMask{1} << number;
        // The lines are parsed for a 6-of-49 game restricted to the pool, which must give the
        // matrix's three tickets.
        const auto tickets = ReadCoverageTickets(lines, 49, 6, pool);
        QVERIFY(tickets.has_value());
        QCOMPARE(tickets->tickets.size(), std::size_t{3});
        // The expected table is counted by the core function on the same tickets and pool.
        const auto table = CountCoverage({49, 6, tickets->tickets, pool});
        QVERIFY(table.has_value());
        const std::vector<CoverageRow> wanted = CoverageRows(*table);
        const std::vector<CoverageRow> shown = ShownCoverage(window->Table());
        QCOMPARE(shown.size(), wanted.size());
        for (std::size_t row = 0; row < wanted.size(); ++row) {
            QCOMPARE(shown[row].p, wanted[row].p);
            QCOMPARE(shown[row].best, wanted[row].best);
            QCOMPARE(shown[row].count, wanted[row].count);
        }
        // The matrix's guarantee, read as a sentence: 5 of the 8 drawn put 4 on one ticket.
        const QString sentences = window->findChild<QPlainTextEdit*>("TxtCoverageSentences")->toPlainText();
        QVERIFY2(sentences.contains("If 5 of your 8 numbers are drawn: at least 4 on one ticket in 100 % of cases"),
                 qPrintable(sentences));
        const QString odds = window->findChild<QPlainTextEdit*>("TxtCoverageOdds")->toPlainText();
        // 13,983,816 is the number of ways to choose 6 numbers from 49.
        QVERIFY2(odds.contains("6 numbers: 1 in 13,983,816"), qPrintable(odds));

        // Copied as tab-separated text: headings, then the rows as shown.
        window->findChild<QPushButton*>("CmdCoverageCopy")->click();
        // Empty lines are dropped, so the clipboard text holds one heading line followed by one
        // line per row.
        const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(copied.size(), static_cast<qsizetype>(wanted.size() + 1));
        // The first three columns of the first data row must match the expected figures exactly,
        // with no thousands separators.
        QCOMPARE(copied[1].split('\t').mid(0, 3),
                 QStringList({QString::number(wanted[0].p), QString::number(wanted[0].best),
                              QString::number(wanted[0].count)}));
    }

    void coverageOfALoadedFileRefusesABadLine() {
        ProgramFolderFixture folder;
        Program program(folder);
        // A line of five numbers in a 6-of-49 file: nothing is counted, the player is told which.
        folder.WriteFile("tickets.txt", "(1) 01 02 03 04 05 06\r\n(2) 07 08 09 10 11\r\n");
        program.prompts.files.push_back(folder.FilePath("tickets.txt"));
        program.Child<QPushButton>("CmdLoadZhu")->click();
        // Loading the ticket file runs as background work and must finish before coverage is
        // requested.
        program.windows.mainWindow->PrizeCheck().Work()->Wait();
        program.Child<QPushButton>("CmdCoveragePrize")->click();
        CoverageWindow* window = program.windows.mainWindow->Coverage();
        QVERIFY(window != nullptr);
        window->Work().Wait();
        // One bad line is enough for nothing to be counted.
        QVERIFY(!window->Counted().has_value());
        QVERIFY(!program.prompts.messages.empty());
        QCOMPARE(program.prompts.messages.back().text, program.context.localization.Text("msgcoveragecount").arg(2));
    }

    void cancelledCoverageKeepsTheTableAndCountsAgain() {
        ProgramFolderFixture folder;
        Program program(folder);
        CoverageWindow* window = program.WheelCoverage({1, 2, 3, 4, 5, 6, 7, 8});
        QVERIFY(window != nullptr && window->Counted().has_value());
        const int rows = window->Table()->rowCount();
        QVERIFY(rows > 0);

        // Many tickets, cancelled at once.
        auto many = std::make_shared<std::vector<NumberMask>>();
        // Each ticket is an evenly spaced run of six numbers, and first + 5*step <= 49 keeps the
        // last one in range; first=1 with step=9, for example, gives 1, 10, 19, 28, 37, 46.
        for (int first = 1; first <= 44; ++first) {
            for (int step = 1; first + 5 * step <= 49; ++step) {
                NumberMask ticket = 0;
                for (int k = 0; k < 6; ++k) ticket |= NumberMask{1} << (first + k * step);
                many->push_back(ticket);
            }
        }
        // A job that sets only the tickets, started directly on the window instead of through the
        // main window.
        CoverageJob job;
        job.tickets = many;
        window->Start(job);
        QVERIFY(window->Work().IsRunning());
        window->findChild<QPushButton*>("CmdCoverageCancel")->click();
        window->Work().Wait();
        // The cancelled count leaves the earlier table, its row count and the Copy button exactly
        // as they were.
        QCOMPARE(window->Table()->rowCount(), rows);
        QCOMPARE(window->findChild<QLabel*>("LabCoverageStatus")->text(),
                 program.context.localization.Text("msgcoveragecancelled"));
        QVERIFY(window->findChild<QPushButton*>("CmdCoverageCopy")->isEnabled());

        window->Start(job);
        window->Work().Wait();
        QVERIFY(window->Counted().has_value());
        std::int64_t total = 0;
        for (std::int64_t count : window->Counted()->counts) total += count;
        // Every possible 6-of-49 drawing is counted once across the rows, so the counts add up to
        // 13,983,816 whatever the tickets are.
        QCOMPARE(total, std::int64_t{13'983'816});
    }
};

QTEST_MAIN(BacktestCoverageWindowsTest)
#include "BacktestCoverageWindowsTest.moc"
