#pragma once

#include <string_view>

#include "window_template.h"

namespace lz::ui {

inline constexpr std::string_view kWarningWindowName = "警告窗口";

// The warning before a schedule's action, where the desktop cannot show one
// with buttons: the action at its moment, the seconds counting down, 取消 and
// 推迟10分钟. On top of the user's work without taking the focus; one window
// per warning shown, each for the schedule it was opened for.
const WindowTemplate& warningWindowTemplate();

}  // namespace lz::ui
