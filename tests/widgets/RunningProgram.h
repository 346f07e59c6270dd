#pragma once
// The main window built on a test program folder, as the program builds it, after its
// deferred start has run; with the scripted dialog and desktop seams.

#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "combos/widgets/CombinationTab.h"
#include "gui/ProgramStart.h"

#include "ProgramFolderFixture.h"
#include "ScriptedPrompts.h"

#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <functional>

namespace tesseron::testing {

struct RunningProgram {
    // `answers` are the replies to questions asked during the deferred start; `prepare` sets
    // the context's seams (the clock, the random source) before the window is built.
    explicit RunningProgram(const ProgramFolderFixture& folder, std::deque<bool> answers = {},
                            const std::function<void(AppContext&)>& prepare = {})
        : context(folder.Path(), prompts, desktop) {
        prompts.answers = std::move(answers);
        if (prepare) prepare(context);
        windows = BuildMainWindow(context);
        QSignalSpy started(windows.mainWindow.get(), &MainWindow::Started);
        if (!started.wait(5000)) qFatal("the deferred start did not run");
    }
    QWidget* Window() const { return windows.mainWindow.get(); }
    CombinationTab& Combinations() const { return windows.mainWindow->Combinations(); }
    template <typename Control>
    Control* Child(const char* name) const {
        return Window()->findChild<Control*>(name);
    }
    template <typename Control>
    Control* ChildAt(const char* name, int index) const {
        return ControlAt<Control>(Window(), name, index);
    }

    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    AppContext context;
    ProgramWindows windows;
};

}  // namespace tesseron::testing
