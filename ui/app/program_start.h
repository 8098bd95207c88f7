#pragma once

#include <functional>

#include "core/clock.h"
#include "core/timer_controller.h"
#include "ui/model/main_window_template.h"
#include "ui/model/program_commands.h"
#include "ui/model/program_handlers.h"
#include "ui/model/window_registry.h"

namespace lz::app {

// Start-up text shown when the main window cannot be created: 载入启动窗口失败
inline constexpr const char* kStartupFailure =
    "\xd4\xd8\xc8\xeb\xc6\xf4\xb6\xaf\xb4\xb0\xbf\xda\xca\xa7\xb0\xdc";
inline constexpr const char* kStartupFailureTitle = "\xb4\xed\xce\xf3";  // 错误

// Resets the floating-point environment to the C library's defaults: rounding
// to nearest and every exception masked (FE_DFL_ENV), so that no arithmetic of
// the program traps, whatever a library set before.
void resetFloatingPointEnvironment();

// The program wired as every entry point wires it: the handlers, on the given
// clock and power request, receive every event of the window system. The
// window system comes first, so that its hidden owner window exists before any
// other window of the program.
class Program {
public:
    Program(ui::WindowRegistry& windows, const Clock& clock, PowerRequest performPowerAction);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The floating-point defaults, then the main window, not modal. When it
    // cannot be created the user is told in an error box and the answer is
    // false: the program then ends with -1 without entering its event loop.
    bool start(const ui::WindowTemplate& mainWindow = ui::mainWindowTemplate());

    ui::ProgramHandlers& handlers() { return handlers_; }
    // The command lines that reach the running program from outside.
    ui::ProgramCommands& commands() { return commands_; }

private:
    ui::WindowRegistry& windows_;
    ui::ProgramHandlers handlers_;
    ui::ProgramCommands commands_;
};

// What --version prints: lanzhou (岚舟) and the version.
Text versionText();

// The start routine of every entry point, once the toolkit and the window
// system exist: wires the program, loads the main window and runs
// `runEventLoop`, whose result is the exit code; -1 when the main window cannot
// be created.
int runProgram(ui::WindowRegistry& windows, const Clock& clock, PowerRequest performPowerAction,
               const std::function<int()>& runEventLoop,
               const ui::WindowTemplate& mainWindow = ui::mainWindowTemplate());
// The same for an entry point that hands the started program to the outside
// (its commands) before it runs the loop.
int runProgram(ui::WindowRegistry& windows, const Clock& clock, PowerRequest performPowerAction,
               const std::function<int(Program&)>& runEventLoop,
               const ui::WindowTemplate& mainWindow = ui::mainWindowTemplate());

}  // namespace lz::app
