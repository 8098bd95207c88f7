// The console companion, lanzhou.com beside lanzhou.exe: cmd and PowerShell
// find it first for "lanzhou" (.COM comes before .EXE in PATHEXT) and wait for
// it, so a typed command prints its answer in that console and sets the exit
// code. It hands its arguments to the running copy over the command pipe,
// starting lanzhou.exe first when no copy runs, and prints the answer.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "console_output.h"
#include "copy_mutex.h"
#include "running_copy.h"
#include "session_identity.h"
#include "ui/app/program_start.h"
#include "ui/model/no_copy_running.h"

namespace {

using namespace lz::ui;
using namespace lz::ui::win32;

// lanzhou: 未能启动岚舟
constexpr const char* kCannotStart = "lanzhou: \xce\xb4\xc4\xdc\xc6\xf4\xb6\xaf\xe1\xb0\xd6\xdb\n";

// The program beside this companion: the same name, ending in .exe.
std::wstring programBeside() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) path.resize(dot);
    return path + L".exe";
}

// Starts the program detached (its window hidden when it is to carry a
// command), then hands it the command once it serves its pipe.
CommandReply startProgramAndAsk(const SessionIdentity& identity,
                                const std::vector<lz::Text>& arguments) {
    const std::wstring program = programBeside();
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(asksForTheWindow(arguments) ? SW_SHOWNORMAL : SW_HIDE);
    PROCESS_INFORMATION started{};
    // No handles inherited: the program outlives this console's pipes. Nor
    // this console, nor its process group: Ctrl+C typed here is not for it,
    // and under Wine the console's end reached the shell that called.
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                        &started))
        return {1, {}, kCannotStart};
    CloseHandle(started.hThread);
    const auto ended = [&] { return WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0; };
    std::optional<CommandReply> answer = askRunningCopy(identity, arguments, ended);
    if (!answer) {
        // It ended before it served its pipe: its exit code is the answer.
        DWORD code = 1;
        GetExitCodeProcess(started.hProcess, &code);
        answer = CommandReply{int(code), {}, code == 0 ? lz::Text{} : lz::Text{kCannotStart}};
    }
    CloseHandle(started.hProcess);
    return *answer;
}

CommandReply answer(const std::vector<std::wstring>& wide) {
    const GbkArguments given = gbkArguments(wide);
    if (given.refusal) return *given.refusal;
    const std::optional<SessionIdentity> identity = currentSessionIdentity();
    if (!identity) return {1, {}, kCannotStart};
    if (auto reply = askRunningCopy(*identity, given.arguments,
                                    [&] { return !CopyMutex::existsFor(*identity); }))
        return *reply;
    if (auto reply = answerWithoutRunningCopy(given.arguments, lz::app::versionText()))
        return *reply;
    return startProgramAndAsk(*identity, given.arguments);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const CommandReply reply = answer(std::vector<std::wstring>(argv + 1, argv + argc));
    printText(STD_OUTPUT_HANDLE, reply.out);
    printText(STD_ERROR_HANDLE, reply.err);
    return reply.exitCode;
}
