#pragma once

#include <cstdint>

// The Win32 calls the power actions use, as an interface, so that the privilege
// routine and the request mapping are plain C++ that runs and is tested on any
// system. Each method has the parameters of the Win32 function of the same name
// and the structures below have the layout of their Win32 namesakes, so that the
// Windows binding is one direct call per method (pointers cast to the real types).
namespace lz::power::win32 {

using Bool = int;             // BOOL
using Dword = std::uint32_t;  // DWORD
using Handle = void*;         // HANDLE

// OSVERSIONINFOA
struct OsVersionInfoA {
    Dword dwOSVersionInfoSize;
    Dword dwMajorVersion;
    Dword dwMinorVersion;
    Dword dwBuildNumber;
    Dword dwPlatformId;
    char szCSDVersion[128];
};
static_assert(sizeof(OsVersionInfoA) == 148);

// LUID (a locally unique identifier)
struct LocallyUniqueId {
    Dword LowPart;
    std::int32_t HighPart;
};

// LUID_AND_ATTRIBUTES
struct LuidAndAttributes {
    LocallyUniqueId Luid;
    Dword Attributes;
};

// TOKEN_PRIVILEGES with room for the one privilege the program enables.
struct TokenPrivileges {
    Dword PrivilegeCount;
    LuidAndAttributes Privileges[1];
};
static_assert(sizeof(TokenPrivileges) == 16);

inline constexpr Dword platformWin32Nt = 2;           // VER_PLATFORM_WIN32_NT
inline constexpr Dword tokenAdjustPrivileges = 0x20;  // TOKEN_ADJUST_PRIVILEGES
inline constexpr Dword tokenQuery = 0x8;              // TOKEN_QUERY
inline constexpr Dword privilegeEnabled = 0x2;        // SE_PRIVILEGE_ENABLED
inline constexpr Dword errorNotAllAssigned = 1300;    // ERROR_NOT_ALL_ASSIGNED
inline constexpr const char* shutdownPrivilegeName = "SeShutdownPrivilege";  // SE_SHUTDOWN_NAME

class Win32Api {
public:
    virtual ~Win32Api() = default;

    virtual Bool getVersionExA(OsVersionInfoA* info) = 0;
    virtual Handle getCurrentProcess() = 0;
    virtual Bool openProcessToken(Handle process, Dword desiredAccess, Handle* token) = 0;
    virtual Bool lookupPrivilegeValueA(const char* systemName, const char* name,
                                       LocallyUniqueId* luid) = 0;
    virtual Bool adjustTokenPrivileges(Handle token, Bool disableAllPrivileges,
                                       TokenPrivileges* newState, Dword bufferLength,
                                       TokenPrivileges* previousState, Dword* returnLength) = 0;
    virtual Dword getLastError() = 0;
    virtual Bool closeHandle(Handle object) = 0;
    virtual Bool exitWindowsEx(unsigned flags, Dword reason) = 0;
    virtual Bool setSystemPowerState(Bool suspend, Bool force) = 0;
};

}  // namespace lz::power::win32
