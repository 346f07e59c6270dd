// tesseron-lottery: the desktop program.

#include "gui/ProgramStart.h"
#include "app/widgets/Desktop.h"
#include "app/widgets/Prompts.h"
#include "app/widgets/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesseron Lottery"));
    tesseron::QtPrompts prompts;
    tesseron::QtDesktop desktop;
    tesseron::AppContext context(tesseron::ProgramFolder(), prompts, desktop);
    // A second copy would restore and later overwrite the first one's saved state.
    tesseron::SingleInstance instance(context.programFolder);
    if (!instance.Claim()) {
        context.messages.Show(nullptr, "msgalreadyrunning", tesseron::Prompts::Icon::Information);
        return 0;
    }
    tesseron::ProgramWindows windows = tesseron::StartProgram(context);
    instance.SetWindow(windows.mainWindow.get());
    return QApplication::exec();
}
