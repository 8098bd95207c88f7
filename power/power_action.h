#pragma once

#include "power_platform.h"

namespace lz::power {

// The action codes, carried as item values of the action list.
namespace action_code {
inline constexpr int shutDown = 1;
inline constexpr int restart = 2;
inline constexpr int logOff = 3;
inline constexpr int standby = 4;
inline constexpr int hibernate = 5;
}  // namespace action_code

// Asks `platform` for power action `code` (1..5) after enabling the shutdown
// privilege. A code outside 1..5 gives false without touching the platform at
// all; a privilege that cannot be enabled gives false without any request;
// otherwise the platform's own answer is returned. `force` means the request
// does not wait for running applications.
bool performPowerAction(PowerPlatform& platform, int code, bool force = false);

}  // namespace lz::power
