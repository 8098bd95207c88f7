#pragma once

#include <array>
#include <string_view>

#include "window_template.h"

namespace lz::ui {

inline constexpr std::string_view kMainWindowName = "主窗口";

// The main window: the action list, the two modes with their inputs, the
// start/stop button, the remaining-time and clock displays, three timers and the
// tray menu, with every event binding.
const WindowTemplate& mainWindowTemplate();

// The inputs of each mode, in the order the mode switch enables or disables them.
inline constexpr std::array<std::string_view, 3> kCountdownModeInputs{
    "编辑框2", "调节器1", "组合框2"};
inline constexpr std::array<std::string_view, 5> kAtTimeModeInputs{
    "编辑框3", "调节器2", "编辑框4", "调节器3", "组合框3"};

// The invisible top menu item whose sub-items pop up at the tray.
inline constexpr std::string_view kTrayMenu = "托盘菜单";

}  // namespace lz::ui
