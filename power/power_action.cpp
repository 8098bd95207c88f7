#include "power_action.h"

namespace lz::power {

std::optional<PowerAction> powerActionOf(int code) {
    if (code < static_cast<int>(PowerAction::shutDown) ||
        code > static_cast<int>(PowerAction::hibernate))
        return std::nullopt;
    return static_cast<PowerAction>(code);
}

PowerOutcome performPowerAction(PowerPlatform& platform, int code, bool force) {
    const std::optional<PowerAction> action = powerActionOf(code);
    if (!action) return PowerOutcome::refusalFor(PowerRefusal::unexplained);
    PowerOutcome permission = platform.mayRun(*action);
    if (!permission.accepted()) return permission;
    return platform.request(*action, force);
}

}  // namespace lz::power
