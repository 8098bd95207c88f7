#pragma once

#include <string_view>

namespace lz {

// The main window's controls that the core's handlers read and write, by the
// names the window template gives them.
inline constexpr std::string_view kStartStopButton = "按钮1";
inline constexpr std::string_view kStatusBox = "编辑框1";
inline constexpr std::string_view kAmountBox = "编辑框2";
inline constexpr std::string_view kHourBox = "编辑框3";
inline constexpr std::string_view kMinuteBox = "编辑框4";
inline constexpr std::string_view kCountdownRadio = "单选框1";
inline constexpr std::string_view kAtTimeRadio = "单选框2";
inline constexpr std::string_view kCountdownTimer = "时钟2";
inline constexpr std::string_view kAtTimeTimer = "时钟3";
inline constexpr std::string_view kActionList = "组合框1";
inline constexpr std::string_view kUnitList = "组合框2";
inline constexpr std::string_view kHalfDayList = "组合框3";

// The warning window's controls.
inline constexpr std::string_view kWarningMomentLabel = "标签1";
inline constexpr std::string_view kWarningCountLabel = "标签2";
inline constexpr std::string_view kWarningCancelButton = "按钮1";
inline constexpr std::string_view kWarningPostponeButton = "按钮2";
inline constexpr std::string_view kWarningTimer = "时钟1";

}  // namespace lz
