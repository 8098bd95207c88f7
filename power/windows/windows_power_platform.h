#pragma once

#include "power/power_platform.h"
#include "power/windows/win32_api.h"

namespace lz::power {

// The power platform of Windows: every operation is the Win32 call of its name,
// made through `api`.
class WindowsPowerPlatform final : public PowerPlatform {
public:
    explicit WindowsPowerPlatform(win32::Win32Api& api) : api_(api) {}

    bool isNtPlatform() override;
    // Enables SeShutdownPrivilege in this process's token (nothing to enable
    // outside the NT family). The one privilege covers every action.
    bool enableShutdownPrivilege(int code) override;
    bool exitWindows(std::uint32_t flags, std::uint32_t reason) override;
    bool setSystemPowerState(bool suspend, bool force) override;

private:
    win32::Win32Api& api_;
};

}  // namespace lz::power
