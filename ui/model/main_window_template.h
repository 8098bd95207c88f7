#pragma once

#include <array>
#include <string_view>

#include "core/control_names.h"
#include "window_template.h"

namespace lz::ui {

inline constexpr std::string_view kMainWindowName = "主窗口";

// The main window: the action list, the two modes with their inputs, the
// start/stop button, the remaining-time and clock displays, three timers and the
// tray menu, with every event binding.
const WindowTemplate& mainWindowTemplate();

// The inputs of each mode, in the order the mode switch enables or disables them.
inline constexpr std::array kCountdownModeInputs{kAmountBox, kAmountSpinner, kUnitList};
inline constexpr std::array kAtTimeModeInputs{kHourBox, kHourSpinner, kMinuteBox, kMinuteSpinner,
                                              kHalfDayList};

// The invisible top menu item whose sub-items pop up at the tray, and those.
inline constexpr std::string_view kTrayMenu = "托盘菜单";
inline constexpr std::string_view kTrayExitItem = "退出";
inline constexpr std::string_view kTraySeparator = "分隔线";
inline constexpr std::string_view kTrayAboutItem = "关于";

}  // namespace lz::ui
