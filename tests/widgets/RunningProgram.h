#pragma once
// The main window built on a test program folder, as the program builds it, after its
// deferred start has run; with the scripted dialog and desktop seams.

#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "gui/MainWindowAreas.h"
#include "gui/ProgramStart.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QTest>

namespace tesseron::testing {

struct RunningProgram {
    explicit RunningProgram(const ProgramFolderFixture& folder) : context(folder.Path(), prompts, desktop) {
        windows = BuildMainWindow(context);
        QTest::qWait(60);  // the deferred start
    }
    QWidget* Window() const { return windows.mainWindow.get(); }
    MainWindowAreas& Areas() const { return *windows.areas; }
    template <typename Control>
    Control* Child(const char* name) const { return Window()->findChild<Control*>(name); }
    template <typename Control>
    Control* ChildAt(const char* name, int index) const { return ControlAt<Control>(Window(), name, index); }

    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    AppContext context;
    ProgramWindows windows;
};

}  // namespace tesseron::testing
