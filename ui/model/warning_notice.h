#pragma once

#include <cstdint>

#include "core/controls.h"
#include "window_system.h"

namespace lz::ui {

// The warning of a schedule about to act: the entry text of the action chosen
// in 组合框1 now, and the seconds left ("60秒后执行").
WarningNotice warningNotice(const Controls& mainWindow, std::int32_t remainingSeconds);

}  // namespace lz::ui
