#pragma once

#include <optional>

#include "power_platform.h"

namespace lz::power {

// The action of `code`, or nothing for a code outside 1..5.
std::optional<PowerAction> powerActionOf(int code);

// Asks `platform` for power action `code` (1..5) after its permission step. A
// code outside 1..5 is refused without touching the platform at all; an action
// the permission step refuses is refused with that step's reason, and no
// request is made; otherwise the platform's own answer is passed through.
// `force` means the request does not wait for running applications.
PowerOutcome performPowerAction(PowerPlatform& platform, int code, bool force = false);

}  // namespace lz::power
