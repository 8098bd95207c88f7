/*
 * Restores the calling thread's default floating-point environment; threads already running keep
 * theirs.
 */
#include "floating_point.h"

#include <cfenv>

namespace lz::ui::qt {

void resetFloatingPointEnvironment() { std::fesetenv(FE_DFL_ENV); }

}  // namespace lz::ui::qt
