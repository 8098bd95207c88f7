#pragma once

#include "power/power_platform.h"
#include "power/windows/win32_api.h"

namespace lz::power {

// The flags of ExitWindowsEx (EWX_*): Windows' own way of naming shut-down,
// restart and log-off.
namespace exit_flags {
inline constexpr unsigned logOff = 0x0;    // EWX_LOGOFF
inline constexpr unsigned shutDown = 0x1;  // EWX_SHUTDOWN
inline constexpr unsigned reboot = 0x2;    // EWX_REBOOT
inline constexpr unsigned force = 0x4;     // EWX_FORCE: do not wait for applications
inline constexpr unsigned powerOff = 0x8;  // EWX_POWEROFF
}  // namespace exit_flags

// The power platform of Windows, made of the Win32 calls through `api`.
class WindowsPowerPlatform final : public PowerPlatform {
public:
    explicit WindowsPowerPlatform(win32::Win32Api& api) : api_(api) {}

    // True on the NT family, where a shut-down can switch the power off.
    bool isNtPlatform();
    // Enables SeShutdownPrivilege in this process's token (nothing to enable
    // outside the NT family). The one privilege covers every action.
    bool enableShutdownPrivilege();

    PowerOutcome mayRun(PowerAction action) override;
    // Shut-down, restart and log-off through ExitWindowsEx with the action's
    // flags (plus EWX_FORCE when forced), standby and hibernation through
    // SetSystemPowerState. A false answer is a refusal without a reason.
    PowerOutcome request(PowerAction action, bool force) override;

private:
    win32::Win32Api& api_;
};

// Power action `code` (1..5) on Windows: the range test, the privilege step
// first for every code, the request with its flags; true when the system
// accepted it.
bool performWin32PowerAction(win32::Win32Api& api, int code, bool force = false);

}  // namespace lz::power
