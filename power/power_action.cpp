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
    // A permission question that never came back leaves the request unmade:
    // that is a refusal, not a request that may still be carried out.
    if (permission.notAnsweredYet()) return PowerOutcome::refusalFor(PowerRefusal::unanswered);
    if (!permission.accepted()) return permission;
    return platform.request(*action, force);
}

}  // namespace lz::power
