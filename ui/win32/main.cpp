// The Windows entry point. First the one-copy rule: a copy of the program
// already running for this user and session gets this command line and its
// answer ends this process. Otherwise this process is the running copy: OLE
// for the thread, the window system with its hidden owner window, the program
// with its main window (in the tray when the start asks for it), the command
// pipe, then the one message loop; OLE is released once the loop has ended and
// the windows are gone.

#include <windows.h>

#include <ole2.h>

#include <optional>

#include "command_line.h"
#include "command_pipe_server.h"
#include "copy_mutex.h"
#include "core/clock.h"
#include "power/system_power_action.h"
#include "running_copy.h"
#include "session_identity.h"
#include "ui/app/program_start.h"
#include "ui/model/no_copy_running.h"
#include "win32_window_system.h"
#include "window_commands.h"

namespace {

using namespace lz::ui;
using namespace lz::ui::win32;

// A start with its window hidden (the console companion starts the program so
// when it hands it a command) puts the window in the tray.
bool startedHidden() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) && startup.wShowWindow == SW_HIDE;
}

int runFirstCopy(const std::optional<SessionIdentity>& identity,
                 const std::vector<lz::Text>& arguments) {
    const bool inTray = startedHidden() || !asksForTheWindow(arguments);
    Win32WindowSystem windows;
    const lz::SystemClock clock;
    lz::power::SystemPowerRequests power;
    return lz::app::runProgram(windows, clock, power.powerRequest(),
                               [&](lz::app::Program& program) {
                                   if (inTray) program.commands().keepInTray();
                                   ForegroundCommands commands(program.commands(), windows);
                                   std::optional<CommandPipeServer> server;
                                   if (identity) server.emplace(*identity, commands);
                                   if (!arguments.empty()) {
                                       // This copy's own command line runs as a forwarded one
                                       // would; one that fails leaves no program behind.
                                       const CommandReply reply = commands.run(arguments);
                                       if (reply.exitCode != 0) return reply.exitCode;
                                   }
                                   return windows.run();
                               });
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const GbkArguments given = gbkArguments(processArguments());
    if (given.refusal) return given.refusal->exitCode;

    const std::optional<SessionIdentity> identity = currentSessionIdentity();
    std::optional<CopyMutex> copy;
    if (identity) {
        copy.emplace(*identity);
        const auto noCopyRuns = [&] { return copy->acquire() || !copy->usable(); };
        if (given.arguments.empty() && startedHidden()) {
            // Started to carry a command that its starter hands over itself:
            // another copy that came first will get it.
            if (!noCopyRuns()) return 0;
        } else if (const auto answer = askRunningCopy(*identity, given.arguments, noCopyRuns)) {
            return answer->exitCode;
        }
    }
    // No other copy runs. A window program prints nothing: what needs no
    // running copy ends here with its exit code (the console companion prints
    // the same answers).
    if (const auto answer = answerWithoutRunningCopy(given.arguments, lz::app::versionText()))
        return answer->exitCode;

    const HRESULT ole = OleInitialize(nullptr);
    const int code = runFirstCopy(identity, given.arguments);
    if (SUCCEEDED(ole)) OleUninitialize();
    return code;
}
