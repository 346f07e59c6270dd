#pragma once
// The start-up sequence: the splash shows the main window, which loads and paints, then the
// splash goes away; the deferred start restores the saved state a moment later.

#include "app/widgets/AppContext.h"
#include "gui/MainWindow.h"

#include <filesystem>
#include <memory>

namespace tesseron {

struct ProgramWindows {
    std::unique_ptr<MainWindow> mainWindow;
};

// The folder of the running executable.
std::filesystem::path ProgramFolder();

ProgramWindows StartProgram(AppContext& context);

// After the game picker's Select has changed the current game: brings the main window over
// to it (title, drawing panels, number pad).
void OnGameSelected(MainWindow& mainWindow);

// Builds the main window with every area wired to it, without the splash (tests use this).
ProgramWindows BuildMainWindow(AppContext& context);

}  // namespace tesseron
