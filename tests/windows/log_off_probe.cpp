// Starts a bystander process that would wait a minute, then asks for a forced
// log-off through the real power binding. Run by log_off_test.sh, which checks
// from outside that the log-off ended every process of the throwaway prefix.
#include <windows.h>

#include <cstdio>

#include "power/system_power_action.h"

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && lstrcmpW(argv[1], L"--bystander") == 0) {
        WaitForSingleObject(GetCurrentProcess(), 60000);
        return 0;
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t commandLine[MAX_PATH + 32];
    wsprintfW(commandLine, L"\"%s\" --bystander", self);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION bystander{};
    if (!CreateProcessW(self, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &bystander)) {
        std::puts("no bystander");
        return 1;
    }
    std::puts("bystander started");
    std::fflush(stdout);
    const bool accepted = lz::power::performSystemPowerAction(3, true);
    std::printf("log-off accepted: %d\n", accepted);
    std::fflush(stdout);
    const DWORD waited = WaitForSingleObject(bystander.hProcess, 30000);
    std::puts(waited == WAIT_OBJECT_0 ? "bystander ended" : "bystander still running");
    return accepted && waited == WAIT_OBJECT_0 ? 0 : 1;
}
