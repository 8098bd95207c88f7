/*
 * Maps the power actions onto Win32 calls made through api_. performWin32PowerAction runs the
 * shared decision logic, which first calls mayRun() to enable the shutdown privilege for this
 * process and calls request() only if that was accepted. Sleep actions go to setSystemPowerState,
 * the others to exitWindowsEx with flags chosen by action.
 */
#include "windows_power_platform.h"

#include "power/power_action.h"

namespace lz::power {

using namespace win32;

namespace {

PowerOutcome outcomeOf(bool accepted) {
    return accepted ? PowerOutcome::acceptance()
                    : PowerOutcome::refusalFor(PowerRefusal::unexplained);
}

}  // namespace

bool WindowsPowerPlatform::isNtPlatform() {
    OsVersionInfoA info{};
    // GetVersionExA fails unless the structure's size is filled in beforehand.
    info.dwOSVersionInfoSize = sizeof info;
    api_.getVersionExA(&info);  // on failure the zeroed platform id reads as not NT
    return info.dwPlatformId == platformWin32Nt;
}

bool WindowsPowerPlatform::enableShutdownPrivilege() {
    // Token privileges exist only on the NT family, so elsewhere there is nothing to enable and
    // permission is granted.
    if (!isNtPlatform()) return true;

    Handle token = nullptr;
    if (!api_.openProcessToken(api_.getCurrentProcess(), tokenAdjustPrivileges | tokenQuery,
                               &token))
        return false;

    TokenPrivileges privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = privilegeEnabled;
    if (!api_.lookupPrivilegeValueA(nullptr, shutdownPrivilegeName,
                                    &privileges.Privileges[0].Luid)) {
        // From here on the token is open, so each way out closes it.
        api_.closeHandle(token);
        return false;
    }

    // AdjustTokenPrivileges returns success even when the account lacks the
    // privilege; only the error code it leaves (ERROR_NOT_ALL_ASSIGNED) tells,
    // so that code decides and is read before anything else can overwrite it.
    api_.adjustTokenPrivileges(token, 0, &privileges, 0, nullptr, nullptr);
    // An outright failure of the call also leaves a nonzero code, so its return value is not
    // needed.
    const bool enabled = api_.getLastError() == 0;

    api_.closeHandle(token);
    return enabled;
}

PowerOutcome WindowsPowerPlatform::mayRun(PowerAction /*action*/) {
    return outcomeOf(enableShutdownPrivilege());
}

PowerOutcome WindowsPowerPlatform::request(PowerAction action, bool force) {
    unsigned flags = exit_flags::logOff;
    switch (action) {
        case PowerAction::standby:
        case PowerAction::hibernate:
            // These two return here, so force travels as an argument and never as an exit flag: a
            // forced hibernate passes 0 and 1.
            return outcomeOf(api_.setSystemPowerState(action == PowerAction::standby ? 1 : 0,
                                                      force ? 1 : 0) != 0);
        case PowerAction::shutDown:
            flags = isNtPlatform() ? exit_flags::powerOff : exit_flags::shutDown;
            break;
        case PowerAction::restart: flags = exit_flags::reboot; break;
        case PowerAction::logOff: flags = exit_flags::logOff; break;
    }
    if (force) flags |= exit_flags::force;
    constexpr Dword reason = 0;
    return outcomeOf(api_.exitWindowsEx(flags, reason) != 0);
}

// A code outside 1..5 gives false before any call on api, and the reason for a refusal is dropped.
bool performWin32PowerAction(Win32Api& api, int code, bool force) {
    WindowsPowerPlatform platform(api);
    return performPowerAction(platform, code, force).accepted();
}

}  // namespace lz::power
