// Not a test: drives the back-test and coverage windows of the real main window in each
// language on a real display (QT_QPA_PLATFORM=xcb under Xvfb) and saves their pictures for a
// person to look at: a back-test of a hand-set scheme and of the automatic scheme, a coverage
// report of a shipped wheel and of a loaded ticket file. Each coverage table is also written
// as text beside its picture, to be compared with the command line's. Usage:
// backtest_coverage_shots OUTPUT_FOLDER MATRIX_FOLDER TICKET_FILE

#include "app/widgets/BackgroundWork.h"
#include "combos/widgets/BacktestWindow.h"
#include "combos/widgets/CombinationTab.h"
#include "combos/widgets/FilterPanel.h"
#include "gui/MainWindow.h"
#include "shared/widgets/CoverageWindow.h"
#include "smart/widgets/PrizeCheckTab.h"

#include "RunningProgram.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

namespace {
void Save(QWidget* window, const QString& file) {
    window->raise();
    QTest::qWait(400);
    window->grab().save(file);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 4) return 2;
    const QString output = QString::fromLocal8Bit(argv[1]);
    const QDir matrices(QString::fromLocal8Bit(argv[2]));
    const QString ticketFile = QString::fromLocal8Bit(argv[3]);
    QDir().mkpath(output);
    ProgramFolderFixture folder;
    QDir(folder.FilePath(".")).mkpath("inc");
    for (const QString& file : matrices.entryList({"*.dat"})) {
        QFile::copy(matrices.filePath(file), folder.FilePath("inc/" + file));
    }
    RunningProgram program(folder);
    MainWindow& window = *program.windows.mainWindow;
    window.resize(1024, 720);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    // A hand-set scheme: sum, odd numbers, span and the overlap with every earlier drawing.
    FilterPanel& panel = program.Combinations().Filter();
    FilterSettings scheme = panel.Settings();
    const auto set = [&scheme](int condition, const char* lower, const char* upper) {
        scheme.checks[static_cast<std::size_t>(condition)] = 1;
        scheme.bounds[static_cast<std::size_t>(2 * condition)] = lower;
        scheme.bounds[static_cast<std::size_t>(2 * condition + 1)] = upper;
    };
    set(0, "100", "200");
    set(1, "2", "4");
    set(16, "25", "48");
    set(9, "1", "12");
    scheme.checks[17] = 1;
    scheme.bounds[34] = "3";
    panel.ApplySettings(scheme);

    const struct {
        const char* item;
        const char* name;
    } languages[] = {{"M_en", "English"}, {"M_pu", "Portugal"}, {"M_cn", "Chinese"}};
    for (const auto& language : languages) {
        window.findChild<QAction*>(language.item)->trigger();
        const QString prefix = output + '/' + QString::fromLatin1(language.name);

        window.Tabs()->setCurrentWidget(window.CombinationPage());
        Save(&window, prefix + "-combination-tab.png");
        window.findChild<QPushButton*>("CmdBacktest")->click();
        BacktestWindow* backtest = program.Combinations().Backtest();
        backtest->findChild<QRadioButton*>("OptBacktestPanel")->setChecked(true);
        backtest->CountBox()->setValue(100);
        backtest->findChild<QPushButton*>("CmdBacktestRun")->click();
        backtest->Work().Wait();
        Save(backtest, prefix + "-backtest-panel.png");
        backtest->AutomaticChoice()->setChecked(true);
        backtest->findChild<QPushButton*>("CmdBacktestRun")->click();
        backtest->Work().Wait();
        Save(backtest, prefix + "-backtest-automatic.png");
        backtest->close();

        // A shipped wheel: 5-if-4 on 12 numbers.
        window.Tabs()->setCurrentWidget(window.WheelPage());
        auto* combo = window.findChild<QComboBox*>("Combo2");
        combo->setCurrentIndex(4);
        emit combo->activated(4);
        const int numbers[] = {3, 7, 12, 15, 19, 23, 28, 31, 36, 40, 44, 48};
        for (int box = 0; box < 12; ++box) {
            ControlAt<QLineEdit>(&window, "Txtsh", box)->setText(QString::number(numbers[box]));
        }
        window.findChild<QPushButton*>("CmdCoverageWheel")->click();
        CoverageWindow* coverage = window.Coverage();
        coverage->Work().Wait();
        Save(coverage, prefix + "-coverage-wheel.png");
        QFile wheelTable(prefix + "-coverage-wheel.txt");
        if (wheelTable.open(QIODevice::WriteOnly)) wheelTable.write(coverage->TableText().toUtf8());

        window.Tabs()->setCurrentWidget(window.PrizeCheckPage());
        program.prompts.files.push_back(ticketFile);
        window.findChild<QPushButton*>("CmdLoadZhu")->click();
        window.PrizeCheck().Work()->Wait();
        window.findChild<QPushButton*>("CmdCoveragePrize")->click();
        coverage->Work().Wait();
        Save(coverage, prefix + "-coverage-file.png");
        QFile fileTable(prefix + "-coverage-file.txt");
        if (fileTable.open(QIODevice::WriteOnly)) fileTable.write(coverage->TableText().toUtf8());
        coverage->close();
        QTest::qWait(200);
    }
    return 0;
}
