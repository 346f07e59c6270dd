#include "gui/ProgramStart.h"

#include "app/widgets/SplashWindow.h"
#include "dialogs/widgets/GamePicker.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace tesseron {

namespace {

// The toolbar's T_xuan and the menu's M_setGame open the game picker, modal over the main
// window; a second request while it is open only brings it to the front.
void WireGamePicker(AppContext& context, MainWindow& mainWindow) {
    auto openPicker = std::make_shared<QPointer<GamePicker>>();
    QObject::connect(&mainWindow, &MainWindow::GamePickerRequested, &mainWindow, [&context, &mainWindow, openPicker] {
        if (*openPicker && (*openPicker)->isVisible()) {
            (*openPicker)->raise();
            return;
        }
        auto* picker = new GamePicker(
            context, [&mainWindow] { OnGameSelected(mainWindow); }, &mainWindow);
        picker->setAttribute(Qt::WA_DeleteOnClose);
        picker->setWindowModality(Qt::ApplicationModal);
        *openPicker = picker;
        picker->show();
    });
}

}  // namespace

void OnGameSelected(MainWindow& mainWindow) {
    // Title, newest drawing, pad fitted to the game and the pad's recount.
    mainWindow.GameSelected();
}

std::filesystem::path ProgramFolder() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

ProgramWindows BuildMainWindow(AppContext& context) {
    ProgramWindows windows;
    windows.mainWindow = std::make_unique<MainWindow>(context);
    WireGamePicker(context, *windows.mainWindow);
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
