#pragma once

#include <string>
#include <utility>

#include "power/windows/win32_api.h"
#include "power/windows/win32_binding.h"

namespace lz::power::win32 {

// For test builds of the program only: the privilege calls are the real ones,
// but ExitWindowsEx and SetSystemPowerState are written down instead of made,
// one line each, appended to a file, and answered with success:
//
//   ExitWindowsEx flags=0xC reason=0 at=<ms since 1970-01-01 UTC>
//   SetSystemPowerState suspend=1 force=1 at=<ms>
//
// A request that cannot be written down is answered with failure.
class RecordingBinding final : public Win32Api {
public:
    // `path` in UTF-8.
    explicit RecordingBinding(std::string path) : path_(std::move(path)) {}

    // The file named by the environment variable LANZHOU_POWER_RECORD, else
    // the one the build names.
    static std::string recordFileOfThisRun();

    Bool getVersionExA(OsVersionInfoA* info) override { return real_.getVersionExA(info); }
    Handle getCurrentProcess() override { return real_.getCurrentProcess(); }
    Bool openProcessToken(Handle process, Dword desiredAccess, Handle* token) override {
        return real_.openProcessToken(process, desiredAccess, token);
    }
    Bool lookupPrivilegeValueA(const char* systemName, const char* name,
                               LocallyUniqueId* luid) override {
        return real_.lookupPrivilegeValueA(systemName, name, luid);
    }
    Bool adjustTokenPrivileges(Handle token, Bool disableAllPrivileges, TokenPrivileges* newState,
                               Dword bufferLength, TokenPrivileges* previousState,
                               Dword* returnLength) override {
        return real_.adjustTokenPrivileges(token, disableAllPrivileges, newState, bufferLength,
                                           previousState, returnLength);
    }
    Dword getLastError() override { return real_.getLastError(); }
    Bool closeHandle(Handle object) override { return real_.closeHandle(object); }

    Bool exitWindowsEx(unsigned flags, Dword reason) override;
    Bool setSystemPowerState(Bool suspend, Bool force) override;

private:
    Bool record(const std::string& request);

    Win32Binding real_;
    std::string path_;
};

}  // namespace lz::power::win32
