/*
 * Forwards each method of the interface to the Win32 function of the same name, returning its
 * result unchanged. Structure pointers are reinterpreted rather than copied, so the compile-time
 * checks on sizes, offsets and constants come first: a mismatch stops the build instead of
 * corrupting memory at run time.
 */
#include "win32_binding.h"

#include <windows.h>

#include <cstddef>
#include <type_traits>

namespace lz::power::win32 {

// The interface's types stand for the Win32 ones; the casts below are sound
// only while the layouts agree. (DWORD is unsigned long here, a type of its
// own of the same size as Dword.)
static_assert(std::is_same_v<Bool, BOOL> && sizeof(Dword) == sizeof(DWORD) &&
              std::is_same_v<Handle, HANDLE>);
static_assert(sizeof(OsVersionInfoA) == sizeof(OSVERSIONINFOA) &&
              offsetof(OsVersionInfoA, dwPlatformId) == offsetof(OSVERSIONINFOA, dwPlatformId));
static_assert(sizeof(LocallyUniqueId) == sizeof(LUID) &&
              offsetof(LocallyUniqueId, HighPart) == offsetof(LUID, HighPart));
// The nested array element is checked as well, because AdjustTokenPrivileges reads the LUID and
// its attributes through the cast pointer.
static_assert(sizeof(TokenPrivileges) == sizeof(TOKEN_PRIVILEGES) &&
              offsetof(TokenPrivileges, Privileges) == offsetof(TOKEN_PRIVILEGES, Privileges) &&
              sizeof(LuidAndAttributes) == sizeof(LUID_AND_ATTRIBUTES) &&
              offsetof(LuidAndAttributes, Attributes) == offsetof(LUID_AND_ATTRIBUTES, Attributes));
static_assert(platformWin32Nt == VER_PLATFORM_WIN32_NT &&
              tokenAdjustPrivileges == TOKEN_ADJUST_PRIVILEGES && tokenQuery == TOKEN_QUERY &&
              privilegeEnabled == SE_PRIVILEGE_ENABLED &&
              errorNotAllAssigned == ERROR_NOT_ALL_ASSIGNED);

// GetVersionExA is deprecated for telling versions apart; here it only tells
// the NT family, which it still does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
Bool Win32Binding::getVersionExA(OsVersionInfoA* info) {
    // The caller must have set dwOSVersionInfoSize, since the Win32 function checks it before
    // filling in the rest.
    return GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(info));
}
#pragma GCC diagnostic pop

Handle Win32Binding::getCurrentProcess() { return GetCurrentProcess(); }

Bool Win32Binding::openProcessToken(Handle process, Dword desiredAccess, Handle* token) {
    return OpenProcessToken(process, desiredAccess, token);
}

Bool Win32Binding::lookupPrivilegeValueA(const char* systemName, const char* name,
                                         LocallyUniqueId* luid) {
    // A null systemName looks the privilege up on the local system.
    return LookupPrivilegeValueA(systemName, name, reinterpret_cast<LUID*>(luid));
}

Bool Win32Binding::adjustTokenPrivileges(Handle token, Bool disableAllPrivileges,
                                         TokenPrivileges* newState, Dword bufferLength,
                                         TokenPrivileges* previousState, Dword* returnLength) {
    // DWORD and Dword are distinct types here, so the length goes through a local DWORD instead of
    // a cast pointer. A null returnLength is still passed on as null.
    DWORD length = returnLength ? *returnLength : 0;
    const BOOL result = AdjustTokenPrivileges(
        token, disableAllPrivileges, reinterpret_cast<TOKEN_PRIVILEGES*>(newState), bufferLength,
        reinterpret_cast<TOKEN_PRIVILEGES*>(previousState), returnLength ? &length : nullptr);
    // Only plain assignments follow the Win32 call, so the error code it left is still there for
    // getLastError().
    if (returnLength) *returnLength = length;
    return result;
}

// Reads the calling thread's last error, which a later Win32 call may replace, so it has to be
// asked for right after the call in question.
Dword Win32Binding::getLastError() { return GetLastError(); }

Bool Win32Binding::closeHandle(Handle object) { return CloseHandle(object); }

Bool Win32Binding::exitWindowsEx(unsigned flags, Dword reason) {
    return ExitWindowsEx(flags, reason);
}

Bool Win32Binding::setSystemPowerState(Bool suspend, Bool force) {
    return SetSystemPowerState(suspend, force);
}

}  // namespace lz::power::win32
