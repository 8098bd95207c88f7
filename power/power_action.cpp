#include "power_action.h"

#include <cstdint>

namespace lz::power {

namespace {

// Codes 1..3 go through ExitWindowsEx; the flags name the action.
std::uint32_t exitFlagsFor(PowerPlatform& platform, int code, bool force) {
    std::uint32_t flags = exit_flags::logOff;
    if (code == action_code::shutDown)
        flags = platform.isNtPlatform() ? exit_flags::powerOff : exit_flags::shutDown;
    else if (code == action_code::restart)
        flags = exit_flags::reboot;
    if (force)
        flags |= exit_flags::force;
    return flags;
}

}  // namespace

bool performPowerAction(PowerPlatform& platform, int code, bool force) {
    if (code < action_code::shutDown || code > action_code::hibernate)
        return false;
    if (!platform.enableShutdownPrivilege(code))
        return false;
    if (code == action_code::standby || code == action_code::hibernate)
        return platform.setSystemPowerState(code == action_code::standby, force);
    constexpr std::uint32_t reason = 0;
    return platform.exitWindows(exitFlagsFor(platform, code, force), reason);
}

}  // namespace lz::power
