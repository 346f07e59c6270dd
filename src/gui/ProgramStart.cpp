#include "gui/ProgramStart.h"

#include "app/widgets/SplashWindow.h"
#include "gui/MainWindowAreas.h"

#include <QApplication>

namespace tesseron {

std::filesystem::path ProgramFolder() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

ProgramWindows BuildMainWindow(AppContext& context) {
    ProgramWindows windows;
    windows.mainWindow = std::make_unique<MainWindow>(context);
    windows.areas = new MainWindowAreas(context, *windows.mainWindow);
    return windows;
}

ProgramWindows StartProgram(AppContext& context) {
    SplashWindow splash;
    context.windows.Add(&splash);
    splash.show();
    splash.raise();
    QApplication::processEvents();

    ProgramWindows windows = BuildMainWindow(context);
    windows.mainWindow->show();
    QApplication::processEvents();
    splash.hide();
    return windows;
}

}  // namespace tesseron
