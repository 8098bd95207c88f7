/*
 * Records what the power code asks of Win32 so a test can run it without Windows. A test sets the
 * public answer fields first, lets the code run, then compares `calls` and `openTokens` with what
 * it expects. The overrides share `lastError_`: getLastError only reads it, and the others
 * overwrite it, so the transcript and the error code together show whether calls came in the right
 * order.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "power/windows/win32_api.h"

namespace lz::power::test {

// Stands in for the Win32 calls: writes each call down with the arguments that
// matter and answers as configured. Handles are distinct made-up values.
class FakeWin32Api final : public win32::Win32Api {
public:
    win32::Dword platformId = win32::platformWin32Nt;
    bool openSucceeds = true;
    bool lookupSucceeds = true;
    win32::Bool adjustResult = 1;
    // Separate from adjustResult because AdjustTokenPrivileges can return nonzero and still report
    // through the last error that not every privilege was assigned.
    win32::Dword errorAfterAdjust = 0;
    // Shared by exitWindowsEx and setSystemPowerState.
    win32::Bool requestResult = 1;

    std::vector<std::string> calls;
    int openTokens = 0;  // opened and not yet closed

    // Not constexpr like luid, because a reinterpret_cast is not allowed in a constant expression.
    static inline const win32::Handle process = reinterpret_cast<win32::Handle>(0x1111);
    static inline const win32::Handle token = reinterpret_cast<win32::Handle>(0x2222);
    // The two halves differ and neither is zero, so a dropped or swapped half is recorded as
    // "other luid".
    static constexpr win32::LocallyUniqueId luid{0x13, 0x7};

    win32::Bool getVersionExA(win32::OsVersionInfoA* info) override {
        // The caller must hand over a zeroed structure with only its size set.
        win32::OsVersionInfoA zeroed{};
        // Taken over from the caller, so a wrong size shows as a number in the record and not as
        // "not zeroed". The comparison must come before dwPlatformId is filled in.
        zeroed.dwOSVersionInfoSize = info->dwOSVersionInfoSize;
        const bool clean = std::memcmp(&zeroed, info, sizeof zeroed) == 0;
        record("GetVersionExA(size=%u%s)", unsigned(info->dwOSVersionInfoSize),
               clean ? "" : ", not zeroed");
        info->dwPlatformId = platformId;
        return 1;
    }
    win32::Handle getCurrentProcess() override {
        calls.push_back("GetCurrentProcess");
        lastError_ = staleError;
        return process;
    }
    win32::Bool openProcessToken(win32::Handle processHandle, win32::Dword access,
                                 win32::Handle* tokenOut) override {
        record("OpenProcessToken(%s, 0x%X)", processHandle == process ? "process" : "?",
               unsigned(access));
        // A failed open is still recorded, but leaves tokenOut untouched and openTokens unchanged.
        if (!openSucceeds) return 0;
        *tokenOut = token;
        ++openTokens;
        return 1;
    }
    win32::Bool lookupPrivilegeValueA(const char* systemName, const char* name,
                                      win32::LocallyUniqueId* out) override {
        record("LookupPrivilegeValueA(%s, %s)", systemName ? systemName : "local",
               name ? name : "null");
        if (!lookupSucceeds) return 0;
        *out = luid;
        return 1;
    }
    win32::Bool adjustTokenPrivileges(win32::Handle tokenHandle, win32::Bool disableAll,
                                      win32::TokenPrivileges* state, win32::Dword bufferLength,
                                      win32::TokenPrivileges* previous,
                                      win32::Dword* returnLength) override {
        // Only the first entry is looked at; the recorded count shows whether the caller passed
        // more.
        const auto& entry = state->Privileges[0];
        const bool ourLuid =
            entry.Luid.LowPart == luid.LowPart && entry.Luid.HighPart == luid.HighPart;
        record(
            "AdjustTokenPrivileges(%s, disableAll=%d, count=%u, %s, attributes=0x%X, %u, %s, %s)",
            tokenHandle == token ? "token" : "?", disableAll, unsigned(state->PrivilegeCount),
            ourLuid ? "shutdown luid" : "other luid", unsigned(entry.Attributes),
            unsigned(bufferLength), previous ? "previous" : "null",
            returnLength ? "length" : "null");
        // Must follow record(), which has just set the stale code.
        lastError_ = errorAfterAdjust;
        return adjustResult;
    }
    win32::Dword getLastError() override {
        calls.push_back("GetLastError");
        return lastError_;
    }
    win32::Bool closeHandle(win32::Handle object) override {
        calls.push_back(object == token ? "CloseHandle(token)" : "CloseHandle(?)");
        lastError_ = staleError;
        // Closing twice takes the count below zero, so zero at the end means opens and closes
        // balance.
        if (object == token) --openTokens;
        return 1;
    }
    win32::Bool exitWindowsEx(unsigned flags, win32::Dword reason) override {
        record("ExitWindowsEx(0x%X, %u)", flags, unsigned(reason));
        return requestResult;
    }
    win32::Bool setSystemPowerState(win32::Bool suspend, win32::Bool force) override {
        record("SetSystemPowerState(%d, %d)", suspend, force);
        return requestResult;
    }

private:
    // The arguments go through C varargs unchecked, so callers cast each Dword to unsigned to
    // match %u and %X. Text beyond 199 characters is cut off.
    template <typename... Args>
    void record(const char* format, Args... args) {
        char text[200];
        std::snprintf(text, sizeof text, format, args...);
        calls.push_back(text);
        lastError_ = staleError;
    }

    // Any other call may leave its own error code behind, so only a read right
    // after AdjustTokenPrivileges sees the code that call set.
    static constexpr win32::Dword staleError = 0xDEAD;
    win32::Dword lastError_ = staleError;
};

}  // namespace lz::power::test
