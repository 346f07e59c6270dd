// Not a test: builds the main window on a temporary program folder and saves a picture of each
// tab in each language, at the window's minimum size and at 1024 x 720, and of the game picker
// and the new-game editor, for a person to look at on a real display (QT_QPA_PLATFORM=xcb under Xvfb).
// Then, with the analysis window open beside it, each language switched to in turn: the prize
// check of a ticket file (winners first), the analysis window's sorted table and charts. Usage:
// main_window_shots OUTPUT_FOLDER

#include "analysis/widgets/AnalysisWindow.h"
#include "app/widgets/BackgroundWork.h"
#include "gui/MainWindow.h"
#include "smart/widgets/PrizeCheckTab.h"

#include "RunningProgram.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/main-window-shots");
    QDir().mkpath(output);
    ProgramFolderFixture folder;
    RunningProgram program(folder);
    MainWindow& window = *program.windows.mainWindow;
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    const struct {
        const char* item;
        const char* name;
    } languages[] = {{"M_en", "English"}, {"M_cn", "Chinese"}, {"M_pu", "Portugal"}};
    for (const auto& language : languages) {
        window.findChild<QAction*>(language.item)->trigger();
        for (const QSize size : {window.minimumSize(), QSize(1024, 720)}) {
            window.resize(size);
            for (int tab = 0; tab < window.Tabs()->count(); ++tab) {
                window.Tabs()->setCurrentWidget(window.Tabs()->widget(tab));
                QTest::qWait(200);
                window.grab().save(QStringLiteral("%1/%2-%3x%4-tab%5.png")
                                       .arg(output, QString::fromLatin1(language.name))
                                       .arg(size.width())
                                       .arg(size.height())
                                       .arg(tab));
            }
        }
        // The game picker and the new-game editor it opens.
        window.findChild<QAction*>("T_xuan")->trigger();
        if (auto* picker = window.findChild<QDialog*>("FrmXuan")) {
            QTest::qWait(300);
            picker->grab().save(QStringLiteral("%1/%2-picker.png").arg(output, QString::fromLatin1(language.name)));
            picker->findChild<QPushButton*>("CmdAddNew")->click();
            if (auto* editor = picker->findChild<QDialog*>("FrmNew")) {
                QTest::qWait(300);
                editor->grab().save(QStringLiteral("%1/%2-editor.png").arg(output, QString::fromLatin1(language.name)));
                editor->close();
            }
            picker->close();
            QTest::qWait(100);
        }
    }

    // The prize check and the analysis window, both open while the language changes.
    QString tickets;
    for (int line = 1; line <= 400; ++line) {
        QStringList numbers;
        for (int at = 0; at < 6; ++at) numbers << QString::asprintf("%02d", 1 + (line * 7 + at * 11 + at * line) % 49);
        tickets += QStringLiteral("(%1) ").arg(line) + numbers.join(' ') + "\r\n";
    }
    folder.WriteFile("tickets.txt", tickets.toUtf8());
    PrizeCheckTab& prize = window.PrizeCheck();
    window.Tabs()->setCurrentWidget(window.PrizeCheckPage());
    window.resize(1024, 720);
    program.prompts.files = {folder.FilePath("tickets.txt")};
    prize.findChild<QPushButton*>("CmdLoadZhu")->click();
    prize.Work()->Wait();
    prize.findChild<QPushButton*>("CmdCheck")->click();
    prize.Work()->Wait();
    prize.findChild<QCheckBox*>("ChkPrizeSort")->click();
    prize.Work()->Wait();
    window.findChild<QAction*>("T_lishi")->trigger();
    auto* analysis = window.findChild<AnalysisWindow*>("frmfenxi");
    analysis->setWindowState(Qt::WindowNoState);
    analysis->resize(1024, 700);
    analysis->findChild<QLineEdit*>("Text1")->setText("36");
    for (const auto& language : {languages[2], languages[1], languages[0]}) {
        window.findChild<QAction*>(language.item)->trigger();
        const QString name = QString::fromLatin1(language.name);
        QTest::qWait(300);
        window.grab().save(QStringLiteral("%1/%2-prize.png").arg(output, name));
        if (!program.prompts.messages.empty()) {
            // The summary box is scripted away in this tool: its text is kept beside the picture.
            QFile summary(QStringLiteral("%1/%2-prize-summary.txt").arg(output, name));
            if (summary.open(QIODevice::WriteOnly)) summary.write(program.prompts.messages.back().text.toUtf8());
        }
        analysis->findChild<QAction*>("fenxi")->trigger();
        analysis->TableView()->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder);
        QTest::qWait(300);
        analysis->grab().save(QStringLiteral("%1/%2-analysis-table-sorted.png").arg(output, name));
        analysis->findChild<QAction*>("ChartDisp")->trigger();
        analysis->findChild<QPushButton*>("CmdHotCold")->click();
        QTest::qWait(300);
        analysis->grab().save(QStringLiteral("%1/%2-analysis-hotcold.png").arg(output, name));
        analysis->findChild<QPushButton*>("CmdSum")->click();
        QTest::qWait(300);
        analysis->grab().save(QStringLiteral("%1/%2-analysis-sum.png").arg(output, name));
    }
    return 0;
}
