#include "main_window_template.h"

namespace lz::ui {
namespace {

// The window as a table: one control a line or two, laid out by hand.
// clang-format off

using K = ControlKind;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
const Font kSong12{"\xcb\xce\xcc\xe5", 12, 400};           // 宋体
const Font kNewSong14Bold{"\xd0\xc2\xcb\xce\xcc\xe5", 14, 700};  // 新宋体
constexpr const char* kGroup = "分组框1";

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
        {.kind = K::Button, .name = "按钮2", .x = 23, .y = 333, .width = 96, .height = 32,
         .text = "\xd6\xb1\xbd\xd3\xcd\xcb\xb3\xf6\xc8\xed\xbc\xfe",  // 直接退出软件
         .font = kSong12, .align = Align::Center, .focusable = true},
        {.kind = K::Button, .name = "按钮5", .x = 24, .y = 288, .width = 96, .height = 32,
         .text = "\xb9\xd8\xd3\xda\xc8\xed\xbc\xfe\xba\xcd\xd7\xf7\xd5\xdf",  // 关于软件和作者
         .font = kSong12, .align = Align::Center, .focusable = true},
        // The remaining-time display, lying inside 分组框2's frame, above it.
        {.kind = K::EditBox, .name = "编辑框1", .x = 32, .y = 224, .width = 224, .height = 30,
         .text = "\xb6\xa8\xca\xb1\xc6\xf7\xd2\xd1\xcd\xa3\xd6\xb9",  // 定时器已停止
         .font = kNewSong14Bold, .align = Align::Center, .border = Border::None,
         .focusable = true},
        {.kind = K::Button, .name = "按钮1", .x = 135, .y = 303, .width = 126, .height = 48,
         .text = "\xc6\xf4\xb6\xaf\xb6\xa8\xca\xb1\xc6\xf7(&E)",  // 启动定时器(&E)
         .align = Align::Center, .focusable = true},
        {.kind = K::GroupBox, .name = "分组框1", .x = 24, .y = 5, .width = 238, .height = 195,
         .text = "\xc5\xe4\xd6\xc3"},  // 配置
        {.kind = K::GroupBox, .name = "分组框2", .x = 22, .y = 209, .width = 240, .height = 55,
         .text = "\xca\xa3\xd3\xe0\xb5\xb9\xbc\xc6\xca\xb1"},  // 剩余倒计时

        // Inside 分组框1.
        {.kind = K::Label, .name = "标签4", .parent = kGroup, .x = 151, .y = 95, .width = 13,
         .height = 15, .text = "\xb7\xd6"},  // 分
        // The clock display.
        {.kind = K::EditBox, .name = "编辑框6", .parent = kGroup, .x = 21, .y = 123,
         .width = 194, .height = 20, .textColour = kRed, .align = Align::Center,
         .border = Border::Flat, .focusable = true},
        {.kind = K::Spinner, .name = "调节器3", .parent = kGroup, .x = 137, .y = 90,
         .width = 12, .height = 20, .enabled = false},
        {.kind = K::CheckBox, .name = "选择框2", .parent = kGroup, .x = 20, .y = 156,
         .width = 178, .height = 24,
         // 托盘图标闪烁，在执行动作前
         .text = "\xcd\xd0\xc5\xcc\xcd\xbc\xb1\xea\xc9\xc1\xcb\xb8\xa3\xac\xd4\xda\xd6\xb4\xd0\xd0"
                 "\xb6\xaf\xd7\xf7\xc7\xb0",
         .wrap = true, .focusable = true},
        {.kind = K::EditBox, .name = "编辑框4", .parent = kGroup, .x = 116, .y = 91,
         .width = 17, .height = 20, .text = "0", .enabled = false, .background = kWhite,
         .border = Border::Sunken, .focusable = true},
        {.kind = K::Label, .name = "标签2", .parent = kGroup, .x = 101, .y = 95, .width = 11,
         .height = 15, .text = "\xca\xb1"},  // 时
        {.kind = K::Spinner, .name = "调节器2", .parent = kGroup, .x = 87, .y = 90,
         .width = 11, .height = 20, .enabled = false},
        {.kind = K::ComboBox, .name = "组合框3", .parent = kGroup, .x = 166, .y = 92,
         .width = 50, .height = 20, .enabled = false,
         .items = {{"\xc9\xcf\xce\xe7", 12},   // 上午
                   {"\xcf\xc2\xce\xe7", 24}},  // 下午
         .selection = 0, .background = kWhite, .focusable = true},
        {.kind = K::EditBox, .name = "编辑框3", .parent = kGroup, .x = 65, .y = 91,
         .width = 20, .height = 20, .text = "1", .enabled = false, .background = kWhite,
         .border = Border::Sunken, .focusable = true},
        {.kind = K::RadioButton, .name = "单选框2", .parent = kGroup, .x = 17, .y = 94,
         .width = 34, .height = 17, .text = "\xd3\xda",  // 于
         .wrap = true, .focusable = true},
        {.kind = K::ComboBox, .name = "组合框2", .parent = kGroup, .x = 119, .y = 60,
         .width = 97, .height = 20,
         .items = {{"\xd0\xa1\xca\xb1\xba\xf3", 3600},  // 小时后
                   {"\xb7\xd6\xd6\xd3\xba\xf3", 60},    // 分钟后
                   {"\xc3\xeb\xba\xf3", 1}},            // 秒后
         .selection = 0, .background = kWhite, .focusable = true},
        {.kind = K::Spinner, .name = "调节器1", .parent = kGroup, .x = 99, .y = 59,
         .width = 11, .height = 20},
        // The amount: three typed bytes at most; program writes are shown in full.
        {.kind = K::EditBox, .name = "编辑框2", .parent = kGroup, .x = 65, .y = 60,
         .width = 32, .height = 20, .text = "1", .background = kWhite,
         .border = Border::Sunken, .maxTypedBytes = 3, .focusable = true},
        {.kind = K::RadioButton, .name = "单选框1", .parent = kGroup, .x = 17, .y = 64,
         .width = 30, .height = 14, .text = "\xd4\xda",  // 在
         .checked = true, .wrap = true, .focusable = true},
        {.kind = K::ComboBox, .name = "组合框1", .parent = kGroup, .x = 65, .y = 28,
         .width = 151, .height = 20,
         .items = {{"\xb9\xd8\xbb\xfa", 1},   // 关机
                   {"\xd6\xd8\xc6\xf4", 2},   // 重启
                   {"\xd7\xa2\xcf\xfa", 3},   // 注销
                   {"\xd0\xdd\xc3\xdf", 4},   // 休眠
                   {"\xb6\xac\xc3\xdf", 5}},  // 冬眠
         .selection = 0, .background = kWhite, .focusable = true},
        {.kind = K::Label, .name = "标签1", .parent = kGroup, .x = 14, .y = 30, .width = 24,
         .height = 16, .text = "\xb6\xaf\xd7\xf7"},  // 动作

        // Timers: invisible, no place on the screen.
        {.kind = K::Timer, .name = "时钟1", .parent = kGroup, .period = 1000,
         .refreshesDisplay = true},
        {.kind = K::Timer, .name = "时钟2", .parent = kGroup},
        {.kind = K::Timer, .name = "时钟3", .parent = kGroup},
    };

    w.menu = {
        {.name = std::string(kTrayMenu), .level = 0,
         .text = "\xcd\xd0\xc5\xcc\xb2\xcb\xb5\xa5",  // 托盘菜单
         .visible = false},
        {.name = "退出", .level = 1, .text = "\xcd\xcb\xb3\xf6(&X)"},  // 退出(&X)
        {.name = "分隔线", .level = 1, .text = "-"},
        {.name = "关于", .level = 1, .text = "\xb9\xd8\xd3\xda(&A)"},  // 关于(&A)
    };

    w.bindings = {
        {"", Event::Created, "onMainWindowCreated"},
        {"", Event::CanClose, "onMainWindowCanClose"},
        {"", Event::Tray, "onTrayEvent"},
        {"按钮1", Event::Clicked, "onStartStopClick"},
        {"按钮2", Event::Clicked, "onExitButtonClick"},
        {"按钮5", Event::Clicked, "onAboutButtonClick"},
        {"单选框1", Event::Clicked, "onCountdownModeClick"},
        {"单选框2", Event::Clicked, "onAtTimeModeClick"},
        {"选择框2", Event::Clicked, "onFlashOptionClick"},
        {"编辑框2", Event::ContentChanged, "onAmountTextChanged"},
        {"编辑框3", Event::ContentChanged, "onHourTextChanged"},
        {"编辑框4", Event::ContentChanged, "onMinuteTextChanged"},
        {"调节器1", Event::ArrowPressed, "onAmountStep"},
        {"调节器2", Event::ArrowPressed, "onHourStep"},
        {"调节器3", Event::ArrowPressed, "onMinuteStep"},
        {"时钟1", Event::Elapsed, "onClockTick"},
        {"时钟2", Event::Elapsed, "onCountdownTick"},
        {"时钟3", Event::Elapsed, "onAtTimeTick"},
        {"时钟2", Event::WarningCancelled, "onCountdownWarningCancel"},
        {"时钟3", Event::WarningCancelled, "onAtTimeWarningCancel"},
        {"退出", Event::Selected, "onTrayExitSelected"},
        {"关于", Event::Selected, "onTrayAboutSelected"},
    };
    return w;
}
// clang-format on

}  // namespace

const WindowTemplate& mainWindowTemplate() {
    static const WindowTemplate tmpl = build();
    return tmpl;
}

}  // namespace lz::ui
