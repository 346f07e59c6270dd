// Not a test: opens the analysis window over the shipped Canada Lotto 6/49 history in each
// language and saves pictures of its tables and charts, for looking at them on a real display
// (QT_QPA_PLATFORM=xcb under Xvfb). Usage: analysis_window_shots OUTPUT_FOLDER

#include "analysis/widgets/AnalysisWindow.h"
#include "app/widgets/AppContext.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tesseron;
using namespace tesseron::testing;

// The output folder is the first argument, else a default under /tmp, and mkpath creates any
// missing parents. Each language gets its own AppContext and window, so every picture set is built
// in that language from the start.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/analysis-shots");
    QDir().mkpath(output);
    ProgramFolderFixture folder;
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    for (const char* language : {"English", "Chinese", "Portugal"}) {
        AppContext context(folder.Path(), prompts, desktop);
        context.localization.SetCurrentLanguage(language);
        context.currentGame = CurrentGame{18, "Canada Lotto 6/49", 49, 6, 1};
        AnalysisWindow window(context);
        window.show();
        // The wait after show lets the window be laid out and painted before the first grab.
        QTest::qWait(300);
        // save waits again before grabbing, because the table or chart just requested needs event
        // processing to repaint. Files are named output/language-name.png, for example
        // English-fenxi.png.
        auto save = [&](const QString& name) {
            QTest::qWait(300);
            window.grab().save(QStringLiteral("%1/%2-%3.png").arg(output, QString::fromLatin1(language), name));
        };
        save("start");
        window.findChild<QLineEdit*>("Text1")->setText("36");
        for (const char* table : {"fenxi", "fenxi2", "fenbu"}) {
            window.findChild<QAction*>(table)->trigger();
            save(table);
        }
        window.findChild<QAction*>("ChartDisp")->trigger();
        for (const char* chart : {"CmdSum", "CmdHotCold", "CmdKuadu", "CmdAcValue"}) {
            window.findChild<QPushButton*>(chart)->click();
            save(chart);
        }
        // A count of 99999 is above the drawings available, so the sum chart covers the whole
        // history. The count is set back to 36 before the statistics pages.
        window.findChild<QLineEdit*>("Text1")->setText("99999");
        window.findChild<QPushButton*>("CmdSum")->click();
        save("CmdSum-all");
        window.findChild<QLineEdit*>("Text1")->setText("36");
        window.findChild<QAction*>("tongji")->trigger();
        for (const char* page : {"CmdGaps", "CmdPairs", "CmdPositions"}) {
            window.findChild<QPushButton*>(page)->click();
            save(page);
        }
    }
    return 0;
}
