// Not a test: builds the main window on a temporary program folder and saves a picture of each
// tab in each language, at the window's minimum size and at 1024 x 720, and of the game picker
// and the new-game editor, for a person to look at on a real display (QT_QPA_PLATFORM=xcb under Xvfb). Usage:
// main_window_shots OUTPUT_FOLDER

#include "gui/MainWindow.h"

#include "RunningProgram.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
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
    return 0;
}
