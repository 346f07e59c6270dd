// The analysis window's number statistics driven offscreen over the shipped Canada Lotto 6/49
// history: the three pages against the core, sorting, copying, the CSV export and the chart
// pictures through scripted dialogs, and the language switch.

#include "analysis/core/NumberGaps.h"
#include "analysis/core/RecentDrawings.h"
#include "analysis/widgets/AnalysisWindow.h"
#include "analysis/widgets/CountTableModel.h"
#include "analysis/widgets/GapsView.h"
#include "analysis/widgets/NumberStatisticsView.h"
#include "analysis/widgets/PairsView.h"
#include "analysis/widgets/PositionsView.h"
#include "analysis/widgets/StatisticsTablePane.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/Translation.h"
#include "data/core/DrawDatabase.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace tesseron;
using namespace tesseron::testing;

namespace {

// The game whose shipped history every test here reads.
constexpr std::int32_t kCanadaLotto649 = 18;

// context and window are optionals so that they can be built in the constructor body after folder,
// prompts and desktop exist. Members are destroyed in reverse order, so the window goes before the
// context and the folder last.
struct StatisticsRun {
    StatisticsRun() {
        context.emplace(folder.Path(), prompts, desktop);
        // Sets the game before the window is built, so the window uses a game of 49 numbers with 6
        // per drawing. The tests rely on this through their 49 rows and their totals times 6.
        context->currentGame = CurrentGame{kCanadaLotto649, "", 49, 6, 1};
        window.emplace(*context);
        window->show();
    }
    // The count box, then the toolbar command, as a player does it.
    NumberStatisticsView* Show(const char* count) {
        window->findChild<QLineEdit*>("Text1")->setText(count);
        window->findChild<QAction*>("tongji")->trigger();
        return window->NumberStatistics();
    }
    // Opens a separate store and reads the same latest drawings the window should use, so the core
    // figures can be compared with the tables.
    std::vector<DrawRecord> Recent(long limit) const {
        auto store = OpenDrawDatabase(folder.Path());
        return *RecentDrawings(*store, kCanadaLotto649, limit);
    }
    QString Text(const char* key) const { return context->localization.Text(key); }

    ProgramFolderFixture folder;
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    std::optional<AppContext> context;
    std::optional<AnalysisWindow> window;
};

// Returns the display text of a cell, following whatever order the view currently shows.
QString Cell(const QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

}  // namespace

class NumberStatisticsViewTest : public QObject {
    Q_OBJECT
private slots:
    void theThreePagesShowTheCoreFiguresOfTheWindowsDrawings() {
        StatisticsRun run;
        NumberStatisticsView* view = run.Show("36");
        QVERIFY(view->isVisible());
        QVERIFY(!run.window->findChild<QWidget*>("MSFlexGrid")->isVisible());
        QVERIFY(!run.window->findChild<QWidget*>("TChart1")->isVisible());
        QCOMPARE(run.window->findChild<QAction*>("tongji")->text(), run.Text("msgToolbar8"));
        QCOMPARE(view->findChild<QLabel*>("LabStatWindow")->text(), run.Text("msgstatwindow").arg(36));

        // The core computes the gaps over the same 36 drawings. The unsorted table must list the
        // numbers in the core's order, row for row.
        const std::vector<NumberGap> gaps = NumberGaps(run.Recent(36), run.context->currentGame);
        QTableView* gapsTable = view->Gaps()->Pane()->Table();
        QCOMPARE(gapsTable->model()->rowCount(), 49);
        int drawn = 0;
        for (int row = 0; row < 49; ++row) {
            const NumberGap& gap = gaps[static_cast<std::size_t>(row)];
            QCOMPARE(Cell(gapsTable, row, 0), QString("%1").arg(gap.number, 2, 10, QChar('0')));
            QCOMPARE(Cell(gapsTable, row, 2), QString::number(gap.currentGap));
            QCOMPARE(Cell(gapsTable, row, 3), QString::number(gap.longestGap));
            // A font is set only on the rows of numbers marked longestAbsent.
            QCOMPARE(gapsTable->model()->index(row, 0).data(Qt::FontRole).isValid(), gap.longestAbsent);
            drawn += Cell(gapsTable, row, 1).toInt();
        }
        // Each drawing adds 6 numbers, so over 36 drawings the times column sums to 216.
        QCOMPARE(drawn, 36 * 6);

        QTest::mouseClick(view->findChild<QPushButton*>("CmdPairs"), Qt::LeftButton);
        QCOMPARE(view->CurrentPage(), 1);
        QTableView* grid = view->Pairs()->Grid()->Table();
        QCOMPARE(grid->model()->rowCount(), 49);
        // There are 50 columns: the number itself, then one per number. The cell at row first-1
        // and column second is therefore the pair (first, second).
        QCOMPARE(grid->model()->columnCount(), 50);
        // Row 6 holds number 07 and column 7 is 07 again, so the diagonal is left empty.
        QCOMPARE(Cell(grid, 6, 7), QString());  // 07 with itself
        QTableView* list = view->Pairs()->List()->Table();
        // The strongest pair first, and the grid agrees with it both ways round.
        const int first = Cell(list, 0, 0).toInt();
        const int second = Cell(list, 0, 1).toInt();
        QCOMPARE(Cell(grid, first - 1, second), Cell(list, 0, 2));
        QCOMPARE(Cell(grid, second - 1, first), Cell(list, 0, 2));
        // The list is ordered from the strongest pair down, so its first count is not below its
        // last.
        QVERIFY(Cell(list, 0, 2).toInt() >= Cell(list, list->model()->rowCount() - 1, 2).toInt());

        QTest::mouseClick(view->findChild<QPushButton*>("CmdPositions"), Qt::LeftButton);
        QTableView* places = view->Positions()->Pane()->Table();
        QCOMPARE(places->model()->columnCount(), 7);
        QCOMPARE(places->model()->headerData(3, Qt::Horizontal).toString(), run.Text("msgstatplace").arg(3));
        for (int column = 1; column <= 6; ++column) {
            int placed = 0;
            for (int row = 0; row < 49; ++row) placed += Cell(places, row, column).toInt();
            QCOMPARE(placed, 36);  // every drawing has one number at each place
        }
        const auto series = view->Positions()->Chart()->chart()->series();
        QCOMPARE(series.size(), 6);
        QCOMPARE(series[0]->name(), run.Text("msgstatplace").arg(1));
        QCOMPARE(static_cast<QLineSeries*>(series[5])->count(), 49);

        // Another table hides the statistics again.
        run.window->findChild<QAction*>("fenxi")->trigger();
        QVERIFY(!view->isVisible());
    }

    void sortingCopyingAndExportingFollowTheShownOrder() {
        StatisticsRun run;
        NumberStatisticsView* view = run.Show("100");
        StatisticsTablePane* pane = view->Gaps()->Pane();
        QTableView* table = pane->Table();
        // A click on the heading of the longest absence sorts by it numerically, the next click
        // the other way round.
        QHeaderView* header = table->horizontalHeader();
        // The click lands 5 pixels inside the heading of column 3, halfway down the header.
        const QPoint onHeading(header->sectionViewportPosition(3) + 5, header->height() / 2);
        auto sortedBy = [&](int column, Qt::SortOrder order) {
            for (int row = 1; row < 49; ++row) {
                const int before = Cell(table, row - 1, column).toInt();
                const int after = Cell(table, row, column).toInt();
                if (order == Qt::AscendingOrder ? before > after : before < after) return false;
            }
            return true;
        };
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeading);
        QCOMPARE(header->sortIndicatorSection(), 3);
        QVERIFY(sortedBy(3, header->sortIndicatorOrder()));
        // The order after the first click depends on the view's starting state, so a second click
        // is made only when that is needed to reach descending.
        if (header->sortIndicatorOrder() == Qt::AscendingOrder)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeading);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(sortedBy(3, Qt::DescendingOrder));
        // A strict comparison proves the values differ, so the sort check cannot pass on a column
        // where all values are equal.
        QVERIFY(Cell(table, 0, 3).toInt() > Cell(table, 48, 3).toInt());
        const QString longest = Cell(table, 0, 0);

        // The first two shown rows, whole, by Ctrl+C.
        table->selectionModel()->clear();
        table->selectRow(0);
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table->setFocus();
        QTest::keySequence(table, QKeySequence::Copy);
        const QStringList copied = QApplication::clipboard()->text().split('\n');
        QCOMPARE(copied.size(), 3);  // two lines and the empty text after the last line break
        QCOMPARE(copied[0].split('\t').size(), 4);
        QCOMPARE(copied[0].split('\t')[0], longest);
        QCOMPARE(copied[1].split('\t')[3], Cell(table, 1, 3));

        // The export asks for a file, adds the extension, writes the headings and every row in
        // the shown order.
        run.prompts.files = {run.folder.FilePath("gaps")};
        pane->ExportAction()->trigger();
        QCOMPARE(run.prompts.filters.last(), run.Text("msgcsvfilter"));
        const QByteArray csv = run.folder.ReadFile("gaps.csv");
        // The three bytes are the UTF-8 byte order mark, which tells spreadsheets the encoding.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));  // UTF-8, said so for spreadsheets
        const QStringList lines = QString::fromUtf8(csv.mid(3)).split("\r\n");
        // The heading line plus 49 rows plus the empty text after the final CRLF.
        QCOMPARE(lines.size(), 1 + 49 + 1);
        QCOMPARE(lines[0], run.Text("msgstatnumber") + ',' + run.Text("msgstattimes") + ',' +
                               run.Text("msgstatcurrent") + ',' + run.Text("msgstatlongest"));
        // The first exported row is the top shown row, so the export follows the sorted view and
        // not the model's own order.
        QCOMPARE(lines[1].split(',')[0], longest);
        // Cancelled: nothing written, nothing said.
        const std::size_t shown = run.prompts.messages.size();
        run.prompts.files = {QString()};
        view->Pairs()->List()->ExportAction()->trigger();
        QCOMPARE(run.prompts.messages.size(), shown);
        // A folder that does not exist is reported, not silently skipped.
        run.prompts.files = {run.folder.FilePath("missing/pairs.csv")};
        view->Pairs()->List()->ExportAction()->trigger();
        QCOMPARE(run.prompts.messages.size(), shown + 1);
        QVERIFY(run.prompts.messages.back().text.contains(run.Text("msgsavefail")));
    }

    void chartsSaveAsPngOrSvg() {
        StatisticsRun run;
        NumberStatisticsView* view = run.Show("200");
        view->ShowPage(2);
        // Gives the event loop 50 ms before the saves run.
        QTest::qWait(50);
        // The name without an extension must be saved as places.png. The name ending in .svg must
        // be written as SVG, as the checks below read.
        run.prompts.files = {run.folder.FilePath("places"), run.folder.FilePath("places.svg")};
        view->Positions()->SaveAction()->trigger();
        view->Positions()->SaveAction()->trigger();
        QCOMPARE(run.prompts.filters.last(), run.Text("msgchartfilter"));
        QVERIFY(run.folder.ReadFile("places.png").startsWith("\x89PNG"));
        const QByteArray svg = run.folder.ReadFile("places.svg");
        QVERIFY(svg.startsWith("<?xml"));
        QVERIFY(svg.contains("<svg"));
        // The per-drawing chart of the chart area saves the same way.
        run.window->findChild<QAction*>("ChartDisp")->trigger();
        QPushButton* save = run.window->findChild<QPushButton*>("CmdChartSave");
        QVERIFY(save->isVisible());
        QCOMPARE(save->text(), run.Text("CmdChartSave"));
        run.window->findChild<QPushButton*>("CmdSum")->click();
        run.prompts.files = {run.folder.FilePath("sums.png")};
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(run.folder.ReadFile("sums.png").startsWith("\x89PNG"));
        QVERIFY(run.prompts.messages.empty());
    }

    void theLanguageSwitchReachesHeadingsChartAndButtons() {
        StatisticsRun run;
        NumberStatisticsView* view = run.Show("36");
        run.context->localization.SetCurrentLanguage("Portugal");
        TranslateAllForms(run.context->windows, run.context->localization);
        const LanguageTable& table = run.context->localization.Table();
        auto portuguese = [&](const char* key) { return QString::fromStdString(table.LookupText("Portugal", key)); };
        QCOMPARE(view->findChild<QPushButton*>("CmdPairs")->text(), portuguese("CmdPairs"));
        QTableView* gaps = view->Gaps()->Pane()->Table();
        QCOMPARE(gaps->model()->headerData(3, Qt::Horizontal).toString(), portuguese("msgstatlongest"));
        QCOMPARE(view->Gaps()->Pane()->CopyAction()->text(), portuguese("CmdStatCopy"));
        // The pane's tool button has no object name, so it is found as its unnamed direct child
        // QToolButton.
        QCOMPARE(view->Gaps()->Pane()->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)->text(),
                 portuguese("CmdStatCopy"));
        QCOMPARE(view->findChild<QLabel*>("LabStatWindow")->text(), portuguese("msgstatwindow").arg(36));
        QCOMPARE(view->Positions()->Chart()->chart()->series()[1]->name(), portuguese("msgstatplace").arg(2));
        QCOMPARE(gaps->accessibleName(), portuguese("acc_gapstable"));
    }

    void theWholeHistoryStaysQuick() {
        StatisticsRun run;
        QElapsedTimer timer;
        timer.start();
        // The count is larger than the history, so the window covers all 4210 drawings, as the
        // label check confirms. The elapsed time is only logged and never compared.
        NumberStatisticsView* view = run.Show("99999");
        qInfo("number statistics over 4210 drawings: %lld ms", static_cast<long long>(timer.elapsed()));
        QCOMPARE(view->findChild<QLabel*>("LabStatWindow")->text(), run.Text("msgstatwindow").arg(4210));
        int drawn = 0;
        QTableView* gaps = view->Gaps()->Pane()->Table();
        for (int row = 0; row < 49; ++row) drawn += Cell(gaps, row, 1).toInt();
        QCOMPARE(drawn, 4210 * 6);
    }
};

QTEST_MAIN(NumberStatisticsViewTest)
#include "NumberStatisticsViewTest.moc"
