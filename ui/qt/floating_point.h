#pragma once

namespace lz::ui::qt {

// Resets the floating-point environment to the C library's defaults: rounding
// to nearest and every exception masked (FE_DFL_ENV), so that no arithmetic of
// the program traps, whatever a library set before.
void resetFloatingPointEnvironment();

}  // namespace lz::ui::qt
