/*
 * Gives each control name one compile-time constant, so that templates and handlers spell it alike
 * when they address a control through Controls. A name identifies a control only within its own
 * window: 按钮1 stands for a main window button and a warning window button, and 标签1 occurs in all
 * three groups. The views point at string literals, so they stay valid for the whole run.
 */
#pragma once

#include <string_view>

namespace lz {

// The names the window templates give their controls, for the templates
// themselves and for every handler that reads or writes a control.

// The main window's controls.
inline constexpr std::string_view kStartStopButton = "按钮1";
inline constexpr std::string_view kExitButton = "按钮2";
inline constexpr std::string_view kAboutButton = "按钮5";
inline constexpr std::string_view kStatusBox = "编辑框1";
// onAmountTextChanged rewrites this text to 1 when its integer is below 1; it sets no upper bound.
inline constexpr std::string_view kAmountBox = "编辑框2";
// Held to 1..12 by onHourTextChanged: 0 becomes 1 and 13 becomes 12.
inline constexpr std::string_view kHourBox = "编辑框3";
// Held to 0..59 by onMinuteTextChanged: 60 becomes 59.
inline constexpr std::string_view kMinuteBox = "编辑框4";
inline constexpr std::string_view kClockBox = "编辑框6";
inline constexpr std::string_view kCountdownRadio = "单选框1";
inline constexpr std::string_view kAtTimeRadio = "单选框2";
inline constexpr std::string_view kFlashOption = "选择框2";
inline constexpr std::string_view kAmountSpinner = "调节器1";
inline constexpr std::string_view kHourSpinner = "调节器2";
inline constexpr std::string_view kMinuteSpinner = "调节器3";
inline constexpr std::string_view kClockTimer = "时钟1";
inline constexpr std::string_view kCountdownTimer = "时钟2";
inline constexpr std::string_view kAtTimeTimer = "时钟3";
inline constexpr std::string_view kActionList = "组合框1";
inline constexpr std::string_view kUnitList = "组合框2";
inline constexpr std::string_view kHalfDayList = "组合框3";
inline constexpr std::string_view kActionLabel = "标签1";
inline constexpr std::string_view kHourLabel = "标签2";
inline constexpr std::string_view kMinuteLabel = "标签4";
inline constexpr std::string_view kSettingsGroup = "分组框1";
inline constexpr std::string_view kRemainingGroup = "分组框2";

// The about window's controls.
inline constexpr std::string_view kAboutTextLabel = "透明标签1";
inline constexpr std::string_view kAppealLabel = "标签1";
inline constexpr std::string_view kContactLabel = "标签2";
inline constexpr std::string_view kBrowserBand = "超文本浏览框1";
inline constexpr std::string_view kBandPicture1 = "图片框1";
inline constexpr std::string_view kBandPicture2 = "图片框2";
inline constexpr std::string_view kBandPicture3 = "图片框3";
inline constexpr std::string_view kBandPicture4 = "图片框4";
inline constexpr std::string_view kBandPicture5 = "图片框5";

// The warning window's controls.
inline constexpr std::string_view kWarningMomentLabel = "标签1";
inline constexpr std::string_view kWarningCountLabel = "标签2";
inline constexpr std::string_view kWarningCancelButton = "按钮1";
inline constexpr std::string_view kWarningPostponeButton = "按钮2";
// Equal to kClockTimer, so the Controls object a handler is given decides which window's timer
// setPeriod changes.
inline constexpr std::string_view kWarningTimer = "时钟1";

}  // namespace lz
