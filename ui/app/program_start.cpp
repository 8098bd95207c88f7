/*
 * Wires handlers and commands onto a window system and carries the start through to an exit code.
 * Both runProgram forms end in one path: a Program is built on the stack, start loads the main
 * window, and the event loop runs while that Program is alive.
 */
#include "program_start.h"

#include <cfenv>
#include <utility>

#ifdef _WIN32
#include <float.h>
#endif

namespace lz::app {

void resetFloatingPointEnvironment() {
    std::fesetenv(FE_DFL_ENV);
#ifdef _WIN32
    // mingw-w64's default environment leaves the exception masks as they were
    // (measured: a division by zero still trapped), so mask them all here.
    unsigned int control = 0;
    _controlfp_s(&control, _MCW_EM, _MCW_EM);
#endif
}

Program::Program(ui::WindowRegistry& windows, const Clock& clock, PowerRequest performPowerAction)
    : windows_(windows),
      handlers_(windows, clock, std::move(performPowerAction)),
      commands_(windows, handlers_, clock, versionText()) {
    // Done last, when handlers_ and commands_ are complete, so no event reaches a half-built
    // object.
    windows_.setEventSink(handlers_);
}

bool Program::start(const ui::WindowTemplate& mainWindow) {
    resetFloatingPointEnvironment();
    windows_.loadWindow(mainWindow, false);
    // Success is judged by looking the window up under its template's name, not by what loadWindow
    // returns.
    if (windows_.window(mainWindow.name)) return true;
    windows_.showMessage(kStartupFailure, ui::kIconError, kStartupFailureTitle);
    return false;
}

int runProgram(ui::WindowRegistry& windows, const Clock& clock, PowerRequest performPowerAction,
               const std::function<int()>& runEventLoop, const ui::WindowTemplate& mainWindow) {
    // The lambda takes a Program&, which selects the other overload instead of calling this one
    // again.
    return runProgram(
        windows, clock, std::move(performPowerAction), [&](Program&) { return runEventLoop(); },
        mainWindow);
}

int runProgram(ui::WindowRegistry& windows, const Clock& clock, PowerRequest performPowerAction,
               const std::function<int(Program&)>& runEventLoop,
               const ui::WindowTemplate& mainWindow) {
    Program program(windows, clock, std::move(performPowerAction));
    if (!program.start(mainWindow)) return -1;
    return runEventLoop(program);
}

Text versionText() { return "lanzhou (\xe1\xb0\xd6\xdb) " LANZHOU_VERSION; }  // 岚舟

}  // namespace lz::app
