#pragma once

#include <cstdint>

#include "core/controls.h"
#include "core/date_time.h"
#include "window_system.h"

namespace lz::ui {

// The warning of a schedule about to act: the program's name, the action
// chosen in 组合框1 now at its moment as a clock time ("将于 15:42:10 关机"),
// which never goes stale, and the buttons' texts.
WarningNotice warningNotice(const Controls& mainWindow, DateTime now, std::int32_t secondsToMoment);

// The wall-clock time `seconds` after `now`, as "15:42:10".
Text clockTimeAfter(DateTime now, std::int32_t seconds);

// The warning window's count: "59秒后执行"; read back by warningCountOf.
Text warningCountText(std::int32_t seconds);
std::int32_t warningCountOf(const Text& countText);

}  // namespace lz::ui
