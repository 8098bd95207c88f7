#pragma once

#include "power/windows/win32_api.h"

namespace lz::power::win32 {

// The Win32 calls themselves: each method is one direct call of the function
// of its name. Built for Windows only.
class Win32Binding final : public Win32Api {
public:
    Bool getVersionExA(OsVersionInfoA* info) override;
    Handle getCurrentProcess() override;
    Bool openProcessToken(Handle process, Dword desiredAccess, Handle* token) override;
    Bool lookupPrivilegeValueA(const char* systemName, const char* name,
                               LocallyUniqueId* luid) override;
    Bool adjustTokenPrivileges(Handle token, Bool disableAllPrivileges, TokenPrivileges* newState,
                               Dword bufferLength, TokenPrivileges* previousState,
                               Dword* returnLength) override;
    Dword getLastError() override;
    Bool closeHandle(Handle object) override;
    Bool exitWindowsEx(unsigned flags, Dword reason) override;
    Bool setSystemPowerState(Bool suspend, Bool force) override;
};

}  // namespace lz::power::win32
