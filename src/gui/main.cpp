// tesseron-lottery: the desktop program.

#include "gui/ProgramStart.h"
#include "app/widgets/Desktop.h"
#include "app/widgets/Prompts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesseron Lottery"));
    tesseron::QtPrompts prompts;
    tesseron::QtDesktop desktop;
    tesseron::AppContext context(tesseron::ProgramFolder(), prompts, desktop);
    tesseron::ProgramWindows windows = tesseron::StartProgram(context);
    return QApplication::exec();
}
