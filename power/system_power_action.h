#pragma once

namespace lz::power {

// Power action `code` (1..5) on the computer this program runs on, through the
// platform layer of the build (Linux: systemd-logind on the system bus). Fits
// the timer controller's PowerRequest. Blocks for at most a few seconds.
bool performSystemPowerAction(int code, bool force);

}  // namespace lz::power
