#pragma once

namespace lz::power {

// Power action `code` (1..5) on the computer this program runs on, through the
// platform layer of the build (Linux: systemd-logind on the system bus;
// Windows: the Win32 calls, or their recording stand-in in test builds). Fits
// the timer controller's PowerRequest. Blocks for at most a few seconds.
bool performSystemPowerAction(int code, bool force);

}  // namespace lz::power
