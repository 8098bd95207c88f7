#pragma once

#include <cstdint>

namespace lz::power {

// The flags of a shut-down, restart or log-off request. The values are those of
// Win32's ExitWindowsEx (EWX_*), which every platform layer reads as they are.
namespace exit_flags {
inline constexpr std::uint32_t logOff = 0x0;    // EWX_LOGOFF
inline constexpr std::uint32_t shutDown = 0x1;  // EWX_SHUTDOWN
inline constexpr std::uint32_t reboot = 0x2;    // EWX_REBOOT
inline constexpr std::uint32_t force = 0x4;     // EWX_FORCE: do not wait for applications
inline constexpr std::uint32_t powerOff = 0x8;  // EWX_POWEROFF
}  // namespace exit_flags

// What the decision logic needs of an operating system. The Windows layer maps
// each operation to the Win32 call of the same name; other layers provide the
// same meaning with their own means.
class PowerPlatform {
public:
    virtual ~PowerPlatform() = default;

    // True on the NT family, where a shut-down can switch the power off.
    virtual bool isNtPlatform() = 0;

    // True when this process may now carry out action `code` (1..5, the
    // action_code of power_action.h). Windows enables one privilege for every
    // action and ignores the code; other systems grant each action on its own.
    virtual bool enableShutdownPrivilege(int code) = 0;

    // Shut down, restart or log off, as `flags` (exit_flags) say; true when the
    // system accepted the request.
    virtual bool exitWindows(std::uint32_t flags, std::uint32_t reason) = 0;

    // Standby when `suspend` is true, hibernate otherwise; true when accepted.
    virtual bool setSystemPowerState(bool suspend, bool force) = 0;
};

}  // namespace lz::power
