#include "main_window_template.h"

#include "core/control_names.h"

namespace lz::ui {
namespace {

// The window as a table: one control a line or two, laid out by hand.
// clang-format off

using K = ControlKind;

// Behind the boxes and lists the user sets; the clock and the remaining-time display are given no
// background here.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
// build() reads the fonts when the template is first asked for, so that first call belongs after
// static initialisation.
const Font kSong12{"\xcb\xce\xcc\xe5", 12, 400};           // 宋体
const Font kNewSong14Bold{"\xd0\xc2\xcb\xce\xcc\xe5", 14, 700};  // 新宋体

// The name constants are string views, which std::string accepts only by an explicit conversion;
// the result owns its characters.
std::string id(std::string_view name) { return std::string(name); }

// What a screen reader calls the controls that show no caption of their own,
// from the texts beside them. Buttons, radio buttons, the check box, labels and
// group boxes are named by their captions.
constexpr const char* kActionName = "\xb6\xaf\xd7\xf7";  // 动作
// Follows the row as it reads on screen: the radio button says 在, the typed number takes the place
// of the ellipsis, and each unit entry ends in 后.
constexpr const char* kAmountName = "\xd4\xda\xa1\xad\xba\xf3";  // 在…后
// 在…后增减
constexpr const char* kAmountStepName = "\xd4\xda\xa1\xad\xba\xf3\xd4\xf6\xbc\xf5";
// 小时后/分钟后/秒后
constexpr const char* kUnitName =
    "\xd0\xa1\xca\xb1\xba\xf3/\xb7\xd6\xd6\xd3\xba\xf3/\xc3\xeb\xba\xf3";
constexpr const char* kHourName = "\xca\xb1";  // 时
// A spinner takes its box's name plus 增减, so that the two are told apart when read out.
constexpr const char* kHourStepName = "\xca\xb1\xd4\xf6\xbc\xf5";  // 时增减
constexpr const char* kMinuteName = "\xb7\xd6";  // 分
constexpr const char* kMinuteStepName = "\xb7\xd6\xd4\xf6\xbc\xf5";  // 分增减
// Joins the two entries of the list, so a change to the text of either belongs here too.
constexpr const char* kHalfDayName = "\xc9\xcf\xce\xe7/\xcf\xc2\xce\xe7";  // 上午/下午
constexpr const char* kClockName = "\xb5\xb1\xc7\xb0\xca\xb1\xbc\xe4";  // 当前时间
// The box's own text is a status, such as 定时器已停止, and does not say what the box is for.
constexpr const char* kRemainingName = "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4";  // 剩余时间

WindowTemplate build() {
    WindowTemplate w;
    w.name = std::string(kMainWindowName);
    w.title = "\xe1\xb0\xd6\xdb v5.0";  // 岚舟 v5.0
    w.width = 295;
    w.height = 427;
    w.minimiseButton = true;
    w.taskbarButton = true;
    w.closeOnEscape = true;
    w.icon = "globe.ico";

    // Stacking order, top first, among the siblings of each parent.
    w.controls = {
        // In the window's client area.
        {.kind = K::Button, .name = id(kExitButton), .x = 23, .y = 333, .width = 96, .height = 32,
         .text = "\xd6\xb1\xbd\xd3\xcd\xcb\xb3\xf6\xc8\xed\xbc\xfe",  // 直接退出软件
         .font = kSong12, .align = Align::Center, .focusable = true},
        {.kind = K::Button, .name = id(kAboutButton), .x = 24, .y = 288, .width = 96, .height = 32,
         .text = "\xb9\xd8\xd3\xda\xc8\xed\xbc\xfe\xba\xcd\xd7\xf7\xd5\xdf",  // 关于软件和作者
         .font = kSong12, .align = Align::Center, .focusable = true},
        // The remaining-time display, lying inside 分组框2's frame, above it.
        {.kind = K::EditBox, .name = id(kStatusBox), .x = 32, .y = 224, .width = 224, .height = 30,
         .text = "\xb6\xa8\xca\xb1\xc6\xf7\xd2\xd1\xcd\xa3\xd6\xb9",  // 定时器已停止
         .font = kNewSong14Bold, .align = Align::Center, .border = Border::None,
         .focusable = true, .accessibleName = kRemainingName},
        {.kind = K::Button, .name = id(kStartStopButton), .x = 135, .y = 303, .width = 126, .height = 48,
         .text = "\xc6\xf4\xb6\xaf\xb6\xa8\xca\xb1\xc6\xf7(&E)",  // 启动定时器(&E)
         .align = Align::Center, .focusable = true},
        {.kind = K::GroupBox, .name = id(kSettingsGroup), .x = 24, .y = 5, .width = 238, .height = 195,
         .text = "\xc5\xe4\xd6\xc3"},  // 配置
        {.kind = K::GroupBox, .name = id(kRemainingGroup), .x = 22, .y = 209, .width = 240, .height = 55,
         .text = "\xca\xa3\xd3\xe0\xb5\xb9\xbc\xc6\xca\xb1"},  // 剩余倒计时

        // Inside 分组框1.
        {.kind = K::Label, .name = id(kMinuteLabel), .parent = id(kSettingsGroup), .x = 151, .y = 95, .width = 13,
         .height = 15, .text = "\xb7\xd6"},  // 分
        // The clock display.
        {.kind = K::EditBox, .name = id(kClockBox), .parent = id(kSettingsGroup), .x = 21, .y = 123,
         .width = 194, .height = 20, .textColour = kRed, .align = Align::Center,
         .border = Border::Flat, .focusable = true, .accessibleName = kClockName},
        {.kind = K::Spinner, .name = id(kMinuteSpinner), .parent = id(kSettingsGroup), .x = 137, .y = 90,
         .width = 12, .height = 20, .enabled = false, .accessibleName = kMinuteStepName},
        {.kind = K::CheckBox, .name = id(kFlashOption), .parent = id(kSettingsGroup), .x = 20, .y = 156,
         .width = 178, .height = 24,
         // 托盘图标闪烁，在执行动作前
         .text = "\xcd\xd0\xc5\xcc\xcd\xbc\xb1\xea\xc9\xc1\xcb\xb8\xa3\xac\xd4\xda\xd6\xb4\xd0\xd0"
                 "\xb6\xaf\xd7\xf7\xc7\xb0",
         .wrap = true, .focusable = true},
        {.kind = K::EditBox, .name = id(kMinuteBox), .parent = id(kSettingsGroup), .x = 116, .y = 91,
         .width = 17, .height = 20, .text = "0", .enabled = false, .background = kWhite,
         .border = Border::Sunken, .focusable = true, .accessibleName = kMinuteName},
        {.kind = K::Label, .name = id(kHourLabel), .parent = id(kSettingsGroup), .x = 101, .y = 95, .width = 11,
         .height = 15, .text = "\xca\xb1"},  // 时
        {.kind = K::Spinner, .name = id(kHourSpinner), .parent = id(kSettingsGroup), .x = 87, .y = 90,
         .width = 11, .height = 20, .enabled = false, .accessibleName = kHourStepName},
        {.kind = K::ComboBox, .name = id(kHalfDayList), .parent = id(kSettingsGroup), .x = 166, .y = 92,
         .width = 50, .height = 20, .enabled = false,
         .items = {{"\xc9\xcf\xce\xe7", 12},   // 上午
                   {"\xcf\xc2\xce\xe7", 24}},  // 下午
         .selection = 0, .background = kWhite, .focusable = true, .accessibleName = kHalfDayName},
        {.kind = K::EditBox, .name = id(kHourBox), .parent = id(kSettingsGroup), .x = 65, .y = 91,
         .width = 20, .height = 20, .text = "1", .enabled = false, .background = kWhite,
         .border = Border::Sunken, .focusable = true, .accessibleName = kHourName},
        {.kind = K::RadioButton, .name = id(kAtTimeRadio), .parent = id(kSettingsGroup), .x = 17, .y = 94,
         .width = 34, .height = 17, .text = "\xd3\xda",  // 于
         .wrap = true, .focusable = true},
        {.kind = K::ComboBox, .name = id(kUnitList), .parent = id(kSettingsGroup), .x = 119, .y = 60,
         .width = 97, .height = 20,
         .items = {{"\xd0\xa1\xca\xb1\xba\xf3", 3600},  // 小时后
                   {"\xb7\xd6\xd6\xd3\xba\xf3", 60},    // 分钟后
                   {"\xc3\xeb\xba\xf3", 1}},            // 秒后
         .selection = 0, .background = kWhite, .focusable = true, .accessibleName = kUnitName},
        {.kind = K::Spinner, .name = id(kAmountSpinner), .parent = id(kSettingsGroup), .x = 99, .y = 59,
         .width = 11, .height = 20, .accessibleName = kAmountStepName},
        // The amount: three typed bytes at most; program writes are shown in full.
        {.kind = K::EditBox, .name = id(kAmountBox), .parent = id(kSettingsGroup), .x = 65, .y = 60,
         .width = 32, .height = 20, .text = "1", .background = kWhite,
         .border = Border::Sunken, .maxTypedBytes = 3, .focusable = true, .accessibleName = kAmountName},
        {.kind = K::RadioButton, .name = id(kCountdownRadio), .parent = id(kSettingsGroup), .x = 17, .y = 64,
         .width = 30, .height = 14, .text = "\xd4\xda",  // 在
         .checked = true, .wrap = true, .focusable = true},
        {.kind = K::ComboBox, .name = id(kActionList), .parent = id(kSettingsGroup), .x = 65, .y = 28,
         .width = 151, .height = 20,
         .items = {{"\xb9\xd8\xbb\xfa", 1},   // 关机
                   {"\xd6\xd8\xc6\xf4", 2},   // 重启
                   {"\xd7\xa2\xcf\xfa", 3},   // 注销
                   {"\xd0\xdd\xc3\xdf", 4},   // 休眠
                   {"\xb6\xac\xc3\xdf", 5}},  // 冬眠
         .selection = 0, .background = kWhite, .focusable = true, .accessibleName = kActionName},
        {.kind = K::Label, .name = id(kActionLabel), .parent = id(kSettingsGroup), .x = 14, .y = 30, .width = 24,
         .height = 16, .text = "\xb6\xaf\xd7\xf7"},  // 动作

        // Timers: invisible, no place on the screen.
        {.kind = K::Timer, .name = id(kClockTimer), .parent = id(kSettingsGroup), .period = 1000,
         .refreshesDisplay = true},
        {.kind = K::Timer, .name = id(kCountdownTimer), .parent = id(kSettingsGroup)},
        {.kind = K::Timer, .name = id(kAtTimeTimer), .parent = id(kSettingsGroup)},
    };

    w.menu = {
        {.name = id(kTrayMenu), .level = 0,
         .text = "\xcd\xd0\xc5\xcc\xb2\xcb\xb5\xa5",  // 托盘菜单
         .visible = false},
        {.name = id(kTrayExitItem), .level = 1, .text = "\xcd\xcb\xb3\xf6(&X)"},  // 退出(&X)
        {.name = id(kTraySeparator), .level = 1, .text = "-"},
        {.name = id(kTrayAboutItem), .level = 1, .text = "\xb9\xd8\xd3\xda(&A)"},  // 关于(&A)
    };

    w.bindings = {
        {"", Event::Created, "onMainWindowCreated"},
        {"", Event::CanClose, "onMainWindowCanClose"},
        {"", Event::Tray, "onTrayEvent"},
        {"", Event::Resumed, "onSystemResumed"},
        {id(kStartStopButton), Event::Clicked, "onStartStopClick"},
        {id(kExitButton), Event::Clicked, "onExitButtonClick"},
        {id(kAboutButton), Event::Clicked, "onAboutButtonClick"},
        {id(kCountdownRadio), Event::Clicked, "onCountdownModeClick"},
        {id(kAtTimeRadio), Event::Clicked, "onAtTimeModeClick"},
        {id(kFlashOption), Event::Clicked, "onFlashOptionClick"},
        {id(kAmountBox), Event::ContentChanged, "onAmountTextChanged"},
        {id(kHourBox), Event::ContentChanged, "onHourTextChanged"},
        {id(kMinuteBox), Event::ContentChanged, "onMinuteTextChanged"},
        {id(kAmountSpinner), Event::ArrowPressed, "onAmountStep"},
        {id(kHourSpinner), Event::ArrowPressed, "onHourStep"},
        {id(kMinuteSpinner), Event::ArrowPressed, "onMinuteStep"},
        {id(kClockTimer), Event::Elapsed, "onClockTick"},
        {id(kCountdownTimer), Event::Elapsed, "onScheduleTick"},
        {id(kAtTimeTimer), Event::Elapsed, "onScheduleTick"},
        {id(kCountdownTimer), Event::WarningCancelled, "onScheduleWarningCancel"},
        {id(kAtTimeTimer), Event::WarningCancelled, "onScheduleWarningCancel"},
        {id(kTrayExitItem), Event::Selected, "onTrayExitSelected"},
        {id(kTrayAboutItem), Event::Selected, "onTrayAboutSelected"},
        {id(kCountdownTimer), Event::WarningPostponed, "onScheduleWarningPostpone"},
        {id(kAtTimeTimer), Event::WarningPostponed, "onScheduleWarningPostpone"},
    };
    return w;
}
// clang-format on

}  // namespace

// Callers may keep the reference and pointers into it: ProgramHandlers files its resolved handlers
// under the template's address, so a copy would count as another template.
const WindowTemplate& mainWindowTemplate() {
    // Built on the first call and only once, even if threads arrive together; const keeps the
    // table as it was built.
    static const WindowTemplate tmpl = build();
    return tmpl;
}

}  // namespace lz::ui
