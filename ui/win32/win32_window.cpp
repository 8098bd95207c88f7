#include "win32_window.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <utility>

#include <commctrl.h>
#include <shellapi.h>
#include <uxtheme.h>

#include "accessible_names.h"
#include "colour.h"
#include "colour_source.h"
#include "control_factory.h"
#include "control_ids.h"
#include "digit_fit.h"
#include "display_dpi.h"
#include "focus_keys.h"
#include "font_cache.h"
#include "icon_resources.h"
#include "menu_keyboard_host.h"
#include "owned_font.h"
#include "ui/model/control_kinds.h"
#include "ui/model/display_scale.h"
#include "ui/model/menu_entries.h"
#include "ui/model/typing_limit.h"
#include "ui/model/warning_placement.h"
#include "wide_text.h"
#include "window_class_registration.h"
#include "window_class.h"
#include "win32_window_system.h"

namespace lz::ui::win32 {
namespace {

// WM_GETDPISCALEDSIZE, which the headers declare for Windows 10 builds only.
constexpr UINT kGetDpiScaledSize = 0x02E4;

// Group boxes and picture boxes hold controls but are no dialogs: what their
// children tell their parent goes on to the program window.
LRESULT CALLBACK containerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
        default: return DefSubclassProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        setLayoutDpi(hwnd, 0);
        if (window) window->frameDestroyed(hwnd);
    }
    if (!window || window->handle() != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handleMessage(message, wParam, lParam);
}

UINT taskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

}  // namespace

const wchar_t* programWindowClass() {
    static const bool registered =
        registerWindowClass(kWindowClass, frameProc, LoadCursorW(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return registered ? kWindowClass : nullptr;
}

bool isProgramWindow(HWND hwnd) {
    wchar_t name[32] = {};
    return hwnd && GetClassNameW(hwnd, name, 32) > 0 && std::wcscmp(name, kWindowClass) == 0;
}

Win32Window* programWindow(HWND hwnd) {
    if (!isProgramWindow(hwnd)) return nullptr;
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return window && window->handle() == hwnd ? window : nullptr;
}

Win32Window::Win32Window(Win32WindowSystem& system, const WindowTemplate& tmpl, HWND owner)
    : RegisteredWindow(system, tmpl), system_(system), owner_(owner) {}

Win32Window::~Win32Window() {
    if (hwnd_) tearDown();
    if (leaving_) DestroyWindow(leaving_);
    releaseOwnFonts();
    for (auto& [colour, brush] : brushes_) DeleteObject(brush);
    if (bigIcon_) DestroyIcon(bigIcon_);
    if (smallIcon_) DestroyIcon(smallIcon_);
}

bool Win32Window::build(const WindowPlan& plan) {
    const WindowTemplate& tmpl = windowTemplate();
    const wchar_t* className = programWindowClass();
    if (!className) return false;
    const std::wstring title = toWide(tmpl.title);
    // The frame is made at its outer size; the place comes when it is first shown.
    const SIZE outer = outerSize(plan.dpi);
    hwnd_ = CreateWindowExW(frameExStyle(), className, title.c_str(), frameStyle(), 0, 0, outer.cx,
                            outer.cy, owner_, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd_) return false;
    if (tmpl.alert) readAsAlert(hwnd_, tmpl.title);
    // Made on another monitor than the one the plan was made for.
    const int dpi = windowDpi(hwnd_);
    if (dpi != plan.dpi) {
        const SIZE there = outerSize(dpi);
        SetWindowPos(hwnd_, nullptr, 0, 0, there.cx, there.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    setIcons(dpi);
    if (!createControls(plan)) return false;
    if (dpi == plan.dpi)
        setFonts(plan);
    else
        fitToDisplay(dpi);
    return true;
}

DWORD Win32Window::frameStyle() const {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (windowTemplate().minimiseButton) style |= WS_MINIMIZEBOX;
    return style;
}

// A warning stays above the user's work; an alert has its own Alt+Tab and
// taskbar entry although its owner has none.
DWORD Win32Window::frameExStyle() const {
    return WS_EX_CONTROLPARENT | (windowTemplate().onTopWithoutFocus ? WS_EX_TOPMOST : 0) |
           (windowTemplate().alert ? WS_EX_APPWINDOW : 0);
}

// The title bar's and the task switcher's icons at `dpi`: the system's sizes,
// which are those of its own resolution, scaled. The icons they replace go.
void Win32Window::setIcons(int dpi) {
    const std::string& icon = windowTemplate().icon;
    if (icon.empty()) return;
    const int system = systemDpi();
    HICON big = loadIcon(icon, scaled(GetSystemMetrics(SM_CXICON), dpi, system));
    HICON small = loadIcon(icon, scaled(GetSystemMetrics(SM_CXSMICON), dpi, system));
    if (big) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (big && bigIcon_) DestroyIcon(bigIcon_);
    if (small && smallIcon_) DestroyIcon(smallIcon_);
    if (big) bigIcon_ = big;
    if (small) smallIcon_ = small;
}

// The table's outer size holds the frame at the tables' resolution: its client
// area is what scales, and the frame at `dpi` comes round it.
SIZE Win32Window::outerSize(int dpi) const {
    const WindowTemplate& tmpl = windowTemplate();
    const SIZE frame = frameExtra(frameStyle(), frameExStyle(), dpi);
    const SIZE tableFrame = frameExtra(frameStyle(), frameExStyle(), kTableDpi);
    return {scaled(tmpl.width - tableFrame.cx, dpi) + frame.cx,
            scaled(tmpl.height - tableFrame.cy, dpi) + frame.cy};
}

// One control at a time in the plan's order, parents first; then the siblings
// are stacked as the plan says.
bool Win32Window::createControls(const WindowPlan& plan) {
    const std::vector<ControlTemplate>& templates = windowTemplate().controls;
    controls_.reserve(templates.size());
    for (const ControlTemplate& c : templates) {
        Control control;
        control.tmpl = &c;
        control.enabled = c.enabled;
        control.lastText = c.text;
        controls_.push_back(control);
    }
    for (const ControlStep& step : plan.steps) {
        if (!isShown(step.control->kind)) continue;  // timers live on the frame window
        Control& control = controls_[step.index];
        const HWND parent = step.parent ? controls_[*step.parent].hwnd : hwnd_;
        control.hwnd = createControl(step, parent, controlId(control));
        if (!control.hwnd) return false;
        if (holdsControls(control.tmpl->kind)) SetWindowSubclass(control.hwnd, containerProc, 1, 0);
    }
    for (std::size_t index : plan.raiseOrder) {
        SetWindowPos(controls_[index].hwnd, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    followColourSource();
    return true;
}

// A visual style draws in colours of its own: under the system's colours the
// controls draw classic, in those colours, as with high contrast on Windows.
void Win32Window::followColourSource() {
    const bool classic = colourSource() == ColourSource::System;
    for (const Control& c : controls_) {
        if (c.hwnd) SetWindowTheme(c.hwnd, classic ? L" " : nullptr, classic ? L" " : nullptr);
    }
}

// Every control at the plan's rectangle and with its table font at the plan's
// resolution. The fonts belong to the window system's cache, shared with
// other windows; a control that deletes its font gets a copy of its own.
void Win32Window::fitToDisplay(const WindowPlan& plan) {
    // What the controls draw at their own (indicators, arrows) follows.
    setLayoutDpi(hwnd_, plan.dpi);
    for (const ControlStep& step : plan.steps) {
        const Control& control = controls_[step.index];
        if (!control.hwnd) continue;
        SetWindowPos(control.hwnd, nullptr, step.rect.x, step.rect.y, step.rect.width,
                     step.createdHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        setFont(step, plan.dpi, true);
    }
}

// The fonts of a window just made: its controls stand where the plan put
// them already, and nothing is shown yet to be drawn again.
void Win32Window::setFonts(const WindowPlan& plan) {
    setLayoutDpi(hwnd_, plan.dpi);
    for (const ControlStep& step : plan.steps) {
        if (controls_[step.index].hwnd) setFont(step, plan.dpi, false);
    }
}

void Win32Window::setFont(const ControlStep& step, int dpi, bool redraw) {
    FontCache& fonts = system_.fonts();
    const ControlTemplate& c = *step.control;
    Control& control = controls_[step.index];
    HFONT font = c.font ? fonts.tableFont(*c.font, step.fontHeight) : fonts.defaultFont(dpi);
    if (deletesItsFont(c.kind)) {
        giveOwnFont(control, font, redraw);
        return;
    }
    SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    if (c.kind == ControlKind::EditBox) keepDigitsWhole(control.hwnd, fonts);
    if (c.kind == ControlKind::ComboBox) fitPickList(control.hwnd, step.rect.height);
}

// The copy the control had before goes once the control holds the new one.
void Win32Window::giveOwnFont(Control& control, HFONT shared, bool redraw) {
    HFONT copy = copyOfFont(shared);
    if (!copy) return;
    HFONT previous = std::exchange(control.ownFont, copy);
    SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(copy), redraw);
    deleteFontIfAlive(previous);
}

// After the controls are gone: what they left of their own fonts.
void Win32Window::releaseOwnFonts() {
    for (Control& control : controls_) {
        deleteFontIfAlive(control.ownFont);
        control.ownFont = nullptr;
    }
}

// The window's controls planned anew at `dpi`; a table that was planned once
// plans again.
void Win32Window::fitToDisplay(int dpi) {
    if (const PlanResult planned = planWindow(windowTemplate(), dpi); planned.plan)
        fitToDisplay(*planned.plan);
}

// --- Lookup -----------------------------------------------------------------

const Win32Window::Control* Win32Window::find(std::string_view control) const {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [&](const Control& c) { return c.tmpl->name == control; });
    return it == controls_.end() ? nullptr : &*it;
}

Win32Window::Control* Win32Window::find(std::string_view control) {
    return const_cast<Control*>(std::as_const(*this).find(control));
}

Win32Window::Control* Win32Window::find(HWND hwnd) {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [&](const Control& c) { return hwnd && c.hwnd == hwnd; });
    return it == controls_.end() ? nullptr : &*it;
}

int Win32Window::controlId(const Control& control) const {
    return win32::controlId(windowTemplate(), *control.tmpl);
}

Win32Window::Control* Win32Window::byId(UINT id) {
    if (id < UINT(kFirstControlId) || id >= UINT(kFirstControlId) + controls_.size())
        return nullptr;
    return &controls_[id - kFirstControlId];
}

HWND Win32Window::controlHandle(std::string_view control) const {
    const Control* c = find(control);
    return c ? c->hwnd : nullptr;
}

// The control with the focus now, else the one that takes it when the window
// is next activated; a part of a control (a list's edit part) counts as it.
std::string Win32Window::nativeFocus() const {
    HWND focused = GetFocus();
    if (!focused || !IsChild(hwnd_, focused)) focused = lastFocus_;
    for (; focused && focused != hwnd_; focused = GetParent(focused)) {
        for (const Control& c : controls_)
            if (c.hwnd == focused) return c.tmpl->name;
    }
    return {};
}

void Win32Window::setNativeFocus(std::string_view control) {
    HWND target = controlHandle(control);
    if (!target || !IsWindowEnabled(target)) return;
    lastFocus_ = target;
    if (GetActiveWindow() == hwnd_) SetFocus(target);
}

// --- Controls ---------------------------------------------------------------

Text Win32Window::nativeText(std::string_view name) const {
    const Control* c = find(name);
    if (!c || !c->hwnd) return {};
    const ControlKind kind = c->tmpl->kind;
    if (kind == ControlKind::ComboBox) {
        const LRESULT index = SendMessageW(c->hwnd, CB_GETCURSEL, 0, 0);
        if (index < 0) return {};
        const LRESULT length =
            SendMessageW(c->hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
        if (length < 0) return {};
        std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(c->hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<std::size_t>(length));
        return toGbk(item);
    }
    if (kind == ControlKind::Spinner || kind == ControlKind::Browser) return {};
    if (c->hiddenText) return *c->hiddenText;
    return windowText(c->hwnd);
}

void Win32Window::selectNativeText(std::string_view name) {
    Control* c = find(name);
    if (!c || !c->hwnd || c->tmpl->kind != ControlKind::EditBox) return;
    SendMessageW(c->hwnd, EM_SETSEL, 0, -1);
}

void Win32Window::setNativeText(std::string_view name, const Text& text) {
    Control* c = find(name);
    if (!c || !c->hwnd) return;
    const ControlKind kind = c->tmpl->kind;
    if (kind == ControlKind::ComboBox || kind == ControlKind::Spinner ||
        kind == ControlKind::Browser)
        return;
    if (kind == ControlKind::EditBox && !IsWindowVisible(hwnd_)) {
        c->hiddenText = text;
        c->lastText = text;
        return;
    }
    c->hiddenText.reset();
    writeText(*c, text);
}

// The edit box's own change notification is not the program's event: that is
// raised once for every write by the window model. A program text is shown in
// full, whatever the typing limit.
void Win32Window::writeText(Control& c, const Text& text) {
    const bool outer = programWrite_;
    programWrite_ = true;
    SetWindowTextW(c.hwnd, toWide(text).c_str());
    programWrite_ = outer;
    c.lastText = text;
}

void Win32Window::showHiddenTexts() {
    for (Control& c : controls_) {
        if (!c.hiddenText) continue;
        const Text text = std::move(*c.hiddenText);
        c.hiddenText.reset();
        writeText(c, text);
    }
}

bool Win32Window::nativeEnabled(std::string_view name) const {
    const Control* c = find(name);
    if (!c) return false;
    return c->hwnd ? IsWindowEnabled(c->hwnd) != FALSE : c->enabled;
}

void Win32Window::setNativeEnabled(std::string_view name, bool enabled) {
    Control* c = find(name);
    if (!c) return;
    c->enabled = enabled;
    if (c->hwnd) EnableWindow(c->hwnd, enabled);
}

int Win32Window::nativeChecked(std::string_view name) const {
    const Control* c = find(name);
    if (!c || !c->hwnd || !isCheckable(c->tmpl->kind)) return 0;
    return SendMessageW(c->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

int Win32Window::nativeSelection(std::string_view name) const {
    const Control* c = find(name);
    if (!c || !c->hwnd || c->tmpl->kind != ControlKind::ComboBox) return -1;
    return static_cast<int>(SendMessageW(c->hwnd, CB_GETCURSEL, 0, 0));
}

// Neither message sends the parent a notification, so no event is raised here.
void Win32Window::setNativeChecked(std::string_view name, bool checked) {
    const Control* c = find(name);
    if (!c || !c->hwnd || !isCheckable(c->tmpl->kind)) return;
    SendMessageW(c->hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32Window::setNativeSelection(std::string_view name, int index) {
    const Control* c = find(name);
    if (!c || !c->hwnd || c->tmpl->kind != ControlKind::ComboBox) return;
    SendMessageW(c->hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// One timer per 时钟 control on the frame window, under the control's id.
// SetTimer on a running identifier starts its period anew.
void Win32Window::startTimer(std::string_view timer, int milliseconds) {
    Control* c = find(timer);
    if (!c || !hwnd_) return;
    system_.timers().start(hwnd_, static_cast<UINT_PTR>(controlId(*c)), milliseconds);
    c->period = milliseconds;
    c->periodBegan = system_.timers().currentMilliseconds();
}

void Win32Window::stopTimer(std::string_view timer) {
    Control* c = find(timer);
    if (!c || !hwnd_) return;
    system_.timers().stop(hwnd_, static_cast<UINT_PTR>(controlId(*c)));
    c->period = 0;
}

// Counted from the last period end the window saw: a WM_TIMER taken late
// from the queue moves the phase by as much, as it moves the window's ticks.
int Win32Window::nativeMillisecondsToElapse(std::string_view timer) const {
    const Control* c = find(timer);
    if (!c || !hwnd_ || c->period <= 0) return -1;
    const std::int64_t left = c->periodBegan + c->period - system_.timers().currentMilliseconds();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, c->period));
}

// The next period begins as this one ends, before the handler, which may
// start the timer anew with a period of its own.
void Win32Window::onTimer(Control& timer) {
    if (timer.period > 0) timer.periodBegan = system_.timers().currentMilliseconds();
    raise(timer.tmpl->name, Event::Elapsed);
}

// --- Window -----------------------------------------------------------------

bool Win32Window::nativeVisible() const { return hwnd_ && IsWindowVisible(hwnd_); }

// A window shown on top without the focus leaves the user's work active.
int Win32Window::showCommand() const {
    return windowTemplate().onTopWithoutFocus ? SW_SHOWNOACTIVATE : SW_SHOW;
}

void Win32Window::setNativeVisible(bool visible) {
    if (!hwnd_) return;
    const bool appears = visible && !IsWindowVisible(hwnd_);
    if (visible) showHiddenTexts();
    ShowWindow(hwnd_, visible ? showCommand() : SW_HIDE);
    if (appears && windowTemplate().alert) announceAlert(hwnd_);
}

bool Win32Window::nativeWindowEnabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }

void Win32Window::setNativeWindowEnabled(bool enabled) {
    if (hwnd_) EnableWindow(hwnd_, enabled);
}

void Win32Window::minimiseNative() {
    if (hwnd_) ShowWindow(hwnd_, SW_MINIMIZE);
}

void Win32Window::showFirst() {
    if (!hwnd_) return;
    RECT outer;
    GetWindowRect(hwnd_, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    int x = centredOrigin(GetSystemMetrics(SM_CXSCREEN), width);
    int y = centredOrigin(GetSystemMetrics(SM_CYSCREEN), height);
    RECT free{};
    if (warningSlot() >= 0 && SystemParametersInfoW(SPI_GETWORKAREA, 0, &free, 0)) {
        const ScreenPoint at = warningOrigin(free.left, free.top, free.right - free.left,
                                             free.bottom - free.top, width, height, warningSlot());
        x = at.x;
        y = at.y;
    }
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    setNativeVisible(true);
}

void Win32Window::bringForward() {
    if (!hwnd_) return;
    if (windowTemplate().onTopWithoutFocus) {
        // Restored and raised above the others, the focus left where it is:
        // a restore may activate the window all the same (measured under
        // Wine), so the window that was active gets the activation back.
        HWND active = GetActiveWindow();
        if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
        SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (active && active != hwnd_ && GetActiveWindow() == hwnd_) SetActiveWindow(active);
        return;
    }
    if (IsIconic(hwnd_)) {
        ShowWindow(hwnd_, SW_RESTORE);
    } else {
        SetActiveWindow(hwnd_);
    }
}

void Win32Window::tearDown() {
    if (!hwnd_) return;
    for (Control& c : controls_) {
        if (c.tmpl->kind == ControlKind::Timer)
            system_.timers().stop(hwnd_, UINT_PTR(controlId(c)));
        c.period = 0;
    }
    if (trayAdded_) notifyTray(NIM_DELETE);
    trayAdded_ = false;
    if (trayIcon_) DestroyIcon(trayIcon_);
    trayIcon_ = nullptr;
    // The frame, which no longer handles anything of the program, closes
    // itself once the handler that tore it down has returned. Hiding a
    // top-level window may wait for the window manager (Wine without one
    // waits two seconds), and a warning window is torn down in the very tick
    // that asks for the power action: the request must not wait for the screen.
    leaving_ = std::exchange(hwnd_, nullptr);
    PostMessageW(leaving_, WM_CLOSE, 0, 0);
}

// The controls' own fonts go once the controls that draw with them have gone.
void Win32Window::frameDestroyed(HWND frame) {
    if (frame != leaving_) return;
    leaving_ = nullptr;
    releaseOwnFonts();
}

// --- Tray -------------------------------------------------------------------

// The first form of NOTIFYICONDATA (message, icon, tip of 64 characters). Its
// size is this build's own structure up to the end of that tip, never a
// constant: the narrow form is 88 bytes in a 32-bit program, this wide one 152
// there and more in a 64-bit one, where the handles are wider.
bool Win32Window::notifyTray(DWORD operation) {
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = hwnd_;
    data.uID = kTrayIconId;
    if (operation != NIM_DELETE) {
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = kTrayCallback;
        data.hIcon = trayIcon_;
        const std::wstring tip = toWide(trayTip_);
        std::copy_n(tip.begin(), std::min<std::size_t>(tip.size(), std::size(data.szTip) - 1),
                    data.szTip);
    }
    return system_.notifyIcon(operation, data);
}

void Win32Window::placeTrayIcon(std::string_view icon, const Text& tip, bool add) {
    if (!hwnd_) return;
    HICON previous = trayIcon_;
    // The stored 32 x 32 picture at the size the notification area shows.
    trayIcon_ = loadIcon(icon, GetSystemMetrics(SM_CXSMICON));
    trayTip_ = tip;
    notifyTray(add ? NIM_ADD : NIM_MODIFY);
    trayAdded_ = true;
    if (previous) DestroyIcon(previous);
}

// --- Warning ----------------------------------------------------------------

namespace {

template <std::size_t N>
void copyWide(const Text& text, wchar_t (&to)[N]) {
    const std::wstring wide = toWide(text);
    std::fill(std::begin(to), std::end(to), L'\0');
    std::copy_n(wide.begin(), std::min<std::size_t>(wide.size(), N - 1), to);
}

}  // namespace

// The balloon needs the whole structure of this build (the tray icon itself
// keeps to the first form). It has no buttons: it only points at the warning
// window, and a click on it brings the main window back.
void Win32Window::showWarning(const WarningNotice& notice) {
    if (!hwnd_) return;
    withdrawWarning();
    if (!trayAdded_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = kTrayIconId;
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_WARNING;
    copyWide(notice.summary, data.szInfoTitle);
    copyWide(notice.body, data.szInfo);
    if (system_.notifyIcon(NIM_MODIFY, data)) warningShown_ = WarningShown::Balloon;
}

void Win32Window::withdrawWarning() {
    if (!hwnd_ || warningShown_ == WarningShown::None) return;
    if (trayAdded_) {
        // An empty text takes the balloon down.
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = hwnd_;
        data.uID = kTrayIconId;
        data.uFlags = NIF_INFO;
        system_.notifyIcon(NIM_MODIFY, data);
    }
    warningShown_ = WarningShown::None;
}

// --- Popup menu -------------------------------------------------------------

void Win32Window::popUpMenu(const MenuItemTemplate&,
                            const std::vector<const MenuItemTemplate*>& entries) {
    if (!hwnd_) return;
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (const MenuItemTemplate* entry : entries) {
        if (entry->text == "-") {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (!entry->enabled) flags |= MF_GRAYED;
        if (entry->checked) flags |= MF_CHECKED;
        const auto index = static_cast<UINT>(entry - windowTemplate().menu.data());
        AppendMenuW(menu, flags, kFirstMenuId + index, toWide(entry->text).c_str());
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    // Foreground first, so that a click elsewhere closes the menu; the posted
    // null message afterwards lets the menu really go. A chosen item arrives as
    // a command message once the menu has closed.
    HWND self = hwnd_;
    SetForegroundWindow(self);
    const MenuKeyboardHost keyboard(self);
    system_.trackPopupMenu(menu, TPM_RIGHTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, cursor.x - 5,
                           cursor.y - 5, self);
    if (IsWindow(self)) PostMessageW(self, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

// --- Messages ---------------------------------------------------------------

// The user's edit, within the box's typing limit: what was typed or pasted
// ends at the caret. The box takes the part of it that fits, or nothing.
void Win32Window::onEditChanged(Control& control) {
    if (programWrite_) return;
    const int limit = control.tmpl->maxTypedBytes;
    Text typed = windowText(control.hwnd);
    if (limit > 0) {
        const std::wstring shown = toWide(typed);
        DWORD caret = 0;
        SendMessageW(control.hwnd, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        caret = std::min<DWORD>(caret, DWORD(shown.size()));
        const std::optional<TypedText> kept =
            limitTyping(control.lastText, typed, toGbk(shown.substr(0, caret)).size(), limit);
        if (!kept || kept->text != typed) {
            const Text& stays = kept ? kept->text : control.lastText;
            const std::size_t at =
                kept ? toWide(kept->text.substr(0, kept->cursor)).size()
                     : caret - std::min<std::size_t>(caret, shown.size() - toWide(stays).size());
            programWrite_ = true;
            SetWindowTextW(control.hwnd, toWide(stays).c_str());
            programWrite_ = false;
            SendMessageW(control.hwnd, EM_SETSEL, WPARAM(at), LPARAM(at));
            if (!kept) {
                MessageBeep(MB_OK);
                return;
            }
            typed = kept->text;
        }
    }
    control.lastText = typed;
    raise(control.tmpl->name, Event::ContentChanged);
}

void Win32Window::onCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const WindowTemplate& tmpl = windowTemplate();
    if (lParam == 0) {
        // Esc through the dialog keys of the message loop; Enter presses nothing.
        if (id == IDCANCEL) {
            if (tmpl.closeOnEscape) closeRequested();
            return;
        }
        if (id >= kFirstMenuId && id < kFirstMenuId + tmpl.menu.size()) {
            raise(tmpl.menu[id - kFirstMenuId].name, Event::Selected);
        }
        return;
    }
    Control* control = find(reinterpret_cast<HWND>(lParam));
    if (!control) return;
    const ControlKind kind = control->tmpl->kind;
    if (isButtonLike(kind) && code == BN_CLICKED) {
        raise(control->tmpl->name, Event::Clicked);
    } else if (kind == ControlKind::EditBox && code == EN_CHANGE) {
        onEditChanged(*control);
    } else if (kind == ControlKind::ComboBox && code == CBN_SELCHANGE) {
        announceValueChange(control->hwnd);
    }
}

LRESULT Win32Window::onNotify(const NMHDR& header) {
    Control* control = find(header.hwndFrom);
    if (!control) return 0;
    if (control->tmpl->kind == ControlKind::Spinner && header.code == UDN_DELTAPOS) {
        const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        // The up arrow moves toward the range's maximum, which in the default
        // range lies below the minimum.
        int minimum = 0, maximum = 0;
        SendMessageW(control->hwnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum),
                     reinterpret_cast<LPARAM>(&maximum));
        const bool up = (change.iDelta > 0) == (maximum >= minimum);
        raise(control->tmpl->name, Event::ArrowPressed, up ? +1 : -1);
        return 1;  // the spinner holds no value
    }
    if (control->tmpl->kind == ControlKind::Browser &&
        (header.code == NM_CLICK || header.code == NM_RETURN)) {
        const auto& link = reinterpret_cast<const NMLINK&>(header);
        ShellExecuteW(nullptr, L"open", link.item.szUrl, nullptr, nullptr, SW_SHOWNORMAL);
    }
    return 0;
}

HBRUSH Win32Window::brushFor(COLORREF colour) {
    if (colour == windowColour()) return windowBrush();
    for (auto& [known, brush] : brushes_) {
        if (known == colour) return brush;
    }
    HBRUSH brush = CreateSolidBrush(colour);
    brushes_.emplace_back(colour, brush);
    return brush;
}

// The colours come from one source at a time. The system's, under high
// contrast: its texts on its grounds, whatever the tables say, fields (edit
// boxes, lists, the browser's panel) in its window colours. Else the XP
// scheme's and the tables' own.
LRESULT Win32Window::onControlColour(UINT message, HDC dc, HWND hwnd) {
    const Control* control = find(hwnd);
    // Push buttons keep the look they have: the XP drawing or the system's.
    if (message == WM_CTLCOLORLISTBOX && !control) {
        // An opened list of a drop-down list.
        SetTextColor(dc, fieldTextColour());
        SetBkColor(dc, fieldColour());
        return reinterpret_cast<LRESULT>(brushFor(fieldColour()));
    }
    if (!control || control->tmpl->kind == ControlKind::Button)
        return DefWindowProcW(hwnd_, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(hwnd));
    const ControlTemplate& c = *control->tmpl;
    const bool field = c.kind == ControlKind::EditBox || c.kind == ControlKind::ComboBox ||
                       c.kind == ControlKind::Browser;
    COLORREF text = 0;
    COLORREF background = 0;
    if (colourSource() == ColourSource::System) {
        text = field ? fieldTextColour() : textColour();
        background = field ? fieldColour() : windowColour();
    } else {
        text = c.textColour ? gdiColour(*c.textColour) : textColour();
        background = c.kind == ControlKind::Browser ? fieldColour() : windowColour();
        if (c.background) background = gdiColour(*c.background);
    }
    // A disabled edit box keeps its background, with grey text, as in the Qt build.
    if (!IsWindowEnabled(hwnd)) text = grayTextColour();
    SetTextColor(dc, text);
    // A label without a background of its own lies on the bare window: its
    // text goes over the window colour, which is what shows through.
    if (c.kind == ControlKind::TransparentLabel || !c.fillBackground) SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, background);
    return reinterpret_cast<LRESULT>(brushFor(background));
}

LRESULT Win32Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: onCommand(wParam, lParam); return 0;
        case WM_NOTIFY: return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            return onControlColour(message, reinterpret_cast<HDC>(wParam),
                                   reinterpret_cast<HWND>(lParam));
        case WM_TIMER: {
            Control* timer = byId(static_cast<UINT>(wParam));
            if (timer && timer->tmpl->kind == ControlKind::Timer) onTimer(*timer);
            return 0;
        }
        case WM_CLOSE: closeRequested(); return 0;
        // The window's ground in the current colours, not the class's.
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(hwnd_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, windowBrush());
            return 1;
        }
        // The common controls keep colours of their own and hear of a change
        // only from their parent.
        case WM_SYSCOLORCHANGE:
            for (const Control& c : controls_) {
                if (c.hwnd) SendMessageW(c.hwnd, message, wParam, lParam);
            }
            return 0;
        // The focus leaves with the window and comes back where it was; the
        // first time on the first Tab stop.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focused = GetFocus();
                if (focused && IsChild(hwnd_, focused)) lastFocus_ = focused;
            } else if (!HIWORD(wParam)) {
                win32::restoreFocus(*this, lastFocus_);
            }
            return 0;
        case WM_SETFOCUS: win32::restoreFocus(*this, lastFocus_); return 0;
        // Moved to a monitor of another resolution, or its resolution changed:
        // the place Windows suggests, the size and the controls at the new one.
        // Asked before WM_DPICHANGED: the size the window will take there, so
        // that the place Windows suggests fits it.
        case kGetDpiScaledSize: {
            const SIZE outer = outerSize(static_cast<int>(wParam));
            *reinterpret_cast<SIZE*>(lParam) = outer;
            return TRUE;
        }
        case WM_DPICHANGED: {
            const int dpi = HIWORD(wParam);
            const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
            const SIZE outer = outerSize(dpi);
            SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            fitToDisplay(dpi);
            setIcons(dpi);
            return 0;
        }
        case WM_QUERYENDSESSION:
            if (!DefWindowProcW(hwnd_, message, wParam, lParam)) return FALSE;
            return system_.queryEndSession(*this) ? TRUE : FALSE;
        case WM_POWERBROADCAST:
            // Every top-level window hears of the wake, each for itself. The
            // automatic resume comes on every wake, the one for a present user
            // only sometimes and after it: one of them is enough.
            if (wParam == PBT_APMRESUMEAUTOMATIC) raise({}, Event::Resumed);
            return TRUE;
        case kTrayCallback: {
            if (LOWORD(lParam) == NIN_BALLOONUSERCLICK && wParam == kTrayIconId) {
                setVisible(true);
                return 0;
            }
            int type = 0;
            switch (LOWORD(lParam)) {
                case WM_LBUTTONUP: type = kTrayClick; break;
                case WM_LBUTTONDBLCLK: type = kTrayDoubleClick; break;
                case WM_RBUTTONUP:
                case WM_CONTEXTMENU: type = kTrayContextMenu; break;
                default: break;
            }
            if (type != 0 && wParam == kTrayIconId) raise({}, Event::Tray, type);
            return 0;
        }
        default: break;
    }
    // Explorer started again: the icon comes back.
    if (message == taskbarCreatedMessage() && trayAdded_) {
        notifyTray(NIM_ADD);
        return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace lz::ui::win32
