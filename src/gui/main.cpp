// tesseron-lottery: the desktop program.

#include "app/core/ProgramPlace.h"
#include "app/widgets/Desktop.h"
#include "app/widgets/Prompts.h"
#include "app/widgets/SingleInstance.h"
#include "gui/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesseron Lottery"));
    tesseron::QtPrompts prompts;
    tesseron::QtDesktop desktop;
    auto place = tesseron::FindProgramPlace(tesseron::ProgramFolder(), tesseron::CurrentPlaceEnvironment());
    // Without a home for the stores the program still starts beside itself, where opening a
    // store fails with its own message instead of a silent exit.
    if (!place) place = tesseron::ProgramPlace{tesseron::ProgramFolder(), tesseron::ProgramFolder()};
    tesseron::AppContext context(place->storeFolder, place->shippedFolder, prompts, desktop);
    if (auto prepared = tesseron::PrepareStoreFolder(context.programFolder); !prepared) {
        context.messages.ShowText(nullptr, QString::fromStdString(prepared.error()), tesseron::Prompts::Icon::Critical);
        return 1;
    }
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
