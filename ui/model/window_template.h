#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace lz::ui {

// A window template as data. planWindow (window_plan.h) turns a table into the
// steps every realisation (Qt, in-memory, Win32) follows; nothing about a
// control's place, text or look is written twice. Texts are GBK; names are the
// program's identifiers (UTF-8 in the sources), the constants of
// core/control_names.h.

enum class ControlKind {
    Button,            // 按钮
    EditBox,           // 编辑框
    ComboBox,          // 组合框 (drop-down list, pick only)
    RadioButton,       // 单选框
    CheckBox,          // 选择框
    Spinner,           // 调节器 (up/down arrows holding no value)
    Timer,             // 时钟 (invisible)
    Label,             // 标签
    GroupBox,          // 分组框
    PictureBox,        // 图片框
    TransparentLabel,  // 透明标签
    Browser,           // 超文本浏览框
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Font {
    Text face;       // GBK face name, e.g. 宋体
    int height = 0;  // character height in pixels
    int weight = 400;
};

enum class Align { Left, Center };
enum class Border { None, Sunken, Flat };

struct Item {
    Text text;
    int value = 0;
};

// A drop-down list (组合框) is created at least this high, the closed box and
// its opened list together; the closed box keeps the template's height.
inline constexpr int kPickListTotalHeight = 160;

struct ControlTemplate {
    ControlKind kind{};
    std::string name{};
    std::string parent{};  // empty: the window's client area
    int x = 0, y = 0, width = 0, height = 0;
    Text text{};  // caption, initial text or label text
    bool enabled = true;
    bool checked = false;
    std::vector<Item> items{};
    int selection = -1;
    int period = 0;  // timers, milliseconds
    // Timers that only refresh what the window shows (a clock): when another
    // timer of the window starts, these restart with it, so that the window
    // wakes once per period rather than once for each timer.
    bool refreshesDisplay = false;
    std::optional<Font> font{};       // none: the platform's default GUI font
    std::optional<Rgb> textColour{};  // none: black
    std::optional<Rgb> background{};  // none: the window colour
    Align align = Align::Left;
    Border border = Border::None;  // edit boxes
    bool wrap = false;             // labels: wrap at the right edge, CR LF breaks
    bool fillBackground = true;    // labels: false for a transparent label
    int maxTypedBytes = 0;         // edit boxes: 0 = the platform's own limit
    bool focusable = false;        // takes part in keyboard focus traversal
    // The name a screen reader gives the control, GBK, from the texts the window
    // shows beside it; empty: the control's own caption or text names it.
    Text accessibleName{};
    std::string address{};  // browser view: the address it opens
};

struct MenuItemTemplate {
    std::string name{};
    int level = 0;  // 0: top item, 1: its sub-items
    Text text{};    // "-" is a separator
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

enum class Event {
    Created,           // the window, once, before it is first shown
    CanClose,          // the window: a close request or the session's end query
    Tray,              // the window: tray icon activity, argument a TrayActivity
    Clicked,           // button, radio button, check box (after the state changed)
    ContentChanged,    // edit box
    ArrowPressed,      // spinner, argument +1 or -1
    Elapsed,           // timer period
    Selected,          // menu item
    WarningCancelled,  // timer: 取消 on the warning of the schedule it runs
    Resumed,           // the window: the machine woke from sleep
    WarningPostponed,  // timer: 推迟10分钟 on the warning of the schedule it runs
};

// The argument of Event::Tray: what the user did with the window's tray icon.
enum TrayActivity : int {
    kTrayClick = 1,        // a left click
    kTrayDoubleClick = 2,  // a left double click
    kTrayContextMenu = 3,  // the context request (right click)
};

struct Binding {
    std::string source;  // control or menu item name; empty: the window itself
    Event event{};
    std::string handler;
};

struct WindowTemplate {
    std::string name;  // the template's name
    Text title;
    int width = 0, height = 0;  // outer frame
    bool minimiseButton = false;
    bool taskbarButton = false;
    bool closeOnEscape = true;
    // Shown above every other window without taking the focus from the
    // user's work (a warning that must be seen, not a place to type).
    bool onTopWithoutFocus = false;
    // Announced by screen readers when it appears, as an alert with its texts;
    // a later change of a text is not announced again.
    bool alert = false;
    // Enter presses the focused button (elsewhere Enter presses none, so that
    // a key meant for a box never starts or ends something).
    bool enterPressesFocusedButton = false;
    std::string icon;                       // resource name of the title-bar icon
    std::vector<ControlTemplate> controls;  // stacking order, top first
    std::vector<MenuItemTemplate> menu;
    std::vector<Binding> bindings;

    const ControlTemplate* control(std::string_view controlName) const;
    const MenuItemTemplate* menuItem(std::string_view itemName) const;
    const Binding* binding(std::string_view source, Event event) const;
};

// Centred on the whole primary screen, rounded down.
inline int centredOrigin(int screenExtent, int windowExtent) {
    const int gap = screenExtent - windowExtent;
    return gap >= 0 ? gap / 2 : -((-gap + 1) / 2);
}

}  // namespace lz::ui
