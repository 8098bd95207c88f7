#include "windows_power_platform.h"

namespace lz::power {

using namespace win32;

bool WindowsPowerPlatform::isNtPlatform() {
    OsVersionInfoA info{};
    info.dwOSVersionInfoSize = sizeof info;
    api_.getVersionExA(&info);  // on failure the zeroed platform id reads as not NT
    return info.dwPlatformId == platformWin32Nt;
}

bool WindowsPowerPlatform::enableShutdownPrivilege(int /*code*/) {
    if (!isNtPlatform())
        return true;

    Handle token = nullptr;
    if (!api_.openProcessToken(api_.getCurrentProcess(), tokenAdjustPrivileges | tokenQuery, &token))
        return false;

    TokenPrivileges privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = privilegeEnabled;
    if (!api_.lookupPrivilegeValueA(nullptr, shutdownPrivilegeName, &privileges.Privileges[0].Luid)) {
        api_.closeHandle(token);
        return false;
    }

    // AdjustTokenPrivileges returns success even when the account lacks the
    // privilege; only the error code it leaves (ERROR_NOT_ALL_ASSIGNED) tells,
    // so that code decides and is read before anything else can overwrite it.
    api_.adjustTokenPrivileges(token, 0, &privileges, 0, nullptr, nullptr);
    const bool enabled = api_.getLastError() == 0;

    api_.closeHandle(token);
    return enabled;
}

bool WindowsPowerPlatform::exitWindows(std::uint32_t flags, std::uint32_t reason) {
    return api_.exitWindowsEx(flags, reason) != 0;
}

bool WindowsPowerPlatform::setSystemPowerState(bool suspend, bool force) {
    return api_.setSystemPowerState(suspend ? 1 : 0, force ? 1 : 0) != 0;
}

}  // namespace lz::power
