/*
 * Builds the table of the warning window once and hands out the same object at each call. The
 * registry opens a window from it per warning, fills the two empty labels before the timers start,
 * and the one-second timer then drives the handler bound to its ticks. The bindings name their
 * sources by the constants used for the controls, because planning refuses a binding whose source
 * is not in the table.
 */
#include "warning_window_template.h"

#include "core/control_names.h"

namespace lz::ui {
namespace {

using K = ControlKind;

constexpr Rgb kRed{255, 0, 0};
const Font kSong12{"\xcb\xce\xcc\xe5", 12, 400};      // 宋体
const Font kSong14Bold{"\xcb\xce\xcc\xe5", 14, 700};  // 宋体

// clang-format off
WindowTemplate build() {
    WindowTemplate w;
    // Several open warning windows share this name, as the registry opens them without going
    // through loadWindow, which allows one window per name.
    w.name = std::string(kWarningWindowName);
    w.title = "\xe1\xb0\xd6\xdb";  // 岚舟
    w.width = 270;
    w.height = 140;
    w.minimiseButton = false;
    // Without a taskbar button the registry opens the window as owned, and a modal window disables
    // only unowned ones, so the warning's buttons stay usable beside a dialog.
    w.taskbarButton = false;
    w.closeOnEscape = true;
    w.onTopWithoutFocus = true;
    w.alert = true;
    w.enterPressesFocusedButton = true;
    w.icon = "globe.ico";

    // The texts of both labels are written when the window opens; the count
    // goes down with the window's own clock.
    w.controls = {
        {.kind = K::Button, .name = std::string(kWarningPostponeButton), .x = 140, .y = 66,
         .width = 100, .height = 28,
         .text = "\xcd\xc6\xb3\xd9" "10\xb7\xd6\xd6\xd3",  // 推迟10分钟
         .font = kSong12, .align = Align::Center, .focusable = true},
        {.kind = K::Button, .name = std::string(kWarningCancelButton), .x = 24, .y = 66,
         .width = 100, .height = 28,
         .text = "\xc8\xa1\xcf\xfb",  // 取消
         .font = kSong12, .align = Align::Center, .focusable = true},
        {.kind = K::Label, .name = std::string(kWarningCountLabel), .x = 16, .y = 38,
         .width = 232, .height = 18, .font = kSong12, .textColour = kRed},
        {.kind = K::Label, .name = std::string(kWarningMomentLabel), .x = 16, .y = 12,
         .width = 232, .height = 20, .font = kSong14Bold},
        {.kind = K::Timer, .name = std::string(kWarningTimer), .period = 1000},
    };

    w.bindings = {
        {std::string(kWarningCancelButton), Event::Clicked, "onWarningCancelClick"},
        {std::string(kWarningPostponeButton), Event::Clicked, "onWarningPostponeClick"},
        {std::string(kWarningTimer), Event::Elapsed, "onWarningTick"},
    };
    return w;
}
// clang-format on

}  // namespace

const WindowTemplate& warningWindowTemplate() {
    // Kept for the program's life because window plans point into this table instead of copying
    // it.
    static const WindowTemplate tmpl = build();
    return tmpl;
}

}  // namespace lz::ui
