#include "win32_window.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include <commctrl.h>
#include <shellapi.h>

#include "accessible_names.h"
#include "colour.h"
#include "control_factory.h"
#include "control_ids.h"
#include "display_dpi.h"
#include "focus_keys.h"
#include "font_cache.h"
#include "icon_resources.h"
#include "ui/model/control_kinds.h"
#include "ui/model/display_scale.h"
#include "ui/model/menu_entries.h"
#include "ui/model/typing_limit.h"
#include "wide_text.h"
#include "window_class.h"
#include "win32_window_system.h"

namespace lz::ui::win32 {
namespace {

// WM_GETDPISCALEDSIZE, which the headers declare for Windows 10 builds only.
constexpr UINT kGetDpiScaledSize = 0x02E4;

constexpr COLORREF kWhite = RGB(255, 255, 255);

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
    if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (!window || window->handle() != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handleMessage(message, wParam, lParam);
}

UINT taskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

}  // namespace

const wchar_t* programWindowClass() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = frameProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kWindowClass;
        return RegisterClassExW(&wc) != 0;
    }();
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

    if (!tmpl.icon.empty()) {
        bigIcon_ = loadIcon(tmpl.icon, GetSystemMetrics(SM_CXICON));
        smallIcon_ = loadIcon(tmpl.icon, GetSystemMetrics(SM_CXSMICON));
        if (bigIcon_) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
        if (smallIcon_)
            SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    }
    if (!createControls(plan)) return false;
    if (dpi == plan.dpi)
        fitToDisplay(plan);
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
    return true;
}

// Every control at the plan's rectangle and with its table font at the plan's
// resolution. The fonts belong to the window system's cache, shared with
// other windows.
void Win32Window::fitToDisplay(const WindowPlan& plan) {
    FontCache& fonts = system_.fonts();
    for (const ControlStep& step : plan.steps) {
        const Control& control = controls_[step.index];
        if (!control.hwnd) continue;
        const ControlTemplate& c = *step.control;
        SetWindowPos(control.hwnd, nullptr, step.rect.x, step.rect.y, step.rect.width,
                     step.createdHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        HFONT font =
            c.font ? fonts.tableFont(*c.font, step.fontHeight) : fonts.defaultFont(plan.dpi);
        SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (c.kind == ControlKind::ComboBox) fitPickList(control.hwnd, step.rect.height);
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
    return windowText(c->hwnd);
}

void Win32Window::setNativeText(std::string_view name, const Text& text) {
    Control* c = find(name);
    if (!c || !c->hwnd) return;
    const ControlKind kind = c->tmpl->kind;
    if (kind == ControlKind::ComboBox || kind == ControlKind::Spinner ||
        kind == ControlKind::Browser)
        return;
    // The edit box's own change notification is not the program's event: that
    // is raised once for every write by the window model. A program text is
    // shown in full, whatever the typing limit.
    const bool outer = programWrite_;
    programWrite_ = true;
    SetWindowTextW(c->hwnd, toWide(text).c_str());
    programWrite_ = outer;
    c->lastText = text;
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

// One timer per 时钟 control on the frame window, under the control's id.
// SetTimer on a running identifier starts its period anew.
void Win32Window::startTimer(std::string_view timer, int milliseconds) {
    const Control* c = find(timer);
    if (!c || !hwnd_) return;
    system_.timers().start(hwnd_, static_cast<UINT_PTR>(controlId(*c)), milliseconds);
}

void Win32Window::stopTimer(std::string_view timer) {
    const Control* c = find(timer);
    if (!c || !hwnd_) return;
    system_.timers().stop(hwnd_, static_cast<UINT_PTR>(controlId(*c)));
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
    const int x = centredOrigin(GetSystemMetrics(SM_CXSCREEN), outer.right - outer.left);
    const int y = centredOrigin(GetSystemMetrics(SM_CYSCREEN), outer.bottom - outer.top);
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    setNativeVisible(true);
}

void Win32Window::bringForward() {
    if (!hwnd_) return;
    if (IsIconic(hwnd_)) {
        ShowWindow(hwnd_, SW_RESTORE);
    } else {
        SetActiveWindow(hwnd_);
    }
}

void Win32Window::tearDown() {
    if (!hwnd_) return;
    for (const Control& c : controls_) {
        if (c.tmpl->kind == ControlKind::Timer)
            system_.timers().stop(hwnd_, UINT_PTR(controlId(c)));
    }
    if (trayAdded_) notifyTray(NIM_DELETE);
    trayAdded_ = false;
    if (trayIcon_) DestroyIcon(trayIcon_);
    trayIcon_ = nullptr;
    // The timers go with the window.
    HWND gone = hwnd_;
    hwnd_ = nullptr;
    DestroyWindow(gone);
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
    return Shell_NotifyIconW(operation, &data) != FALSE;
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
    if (Shell_NotifyIconW(NIM_MODIFY, &data)) warningShown_ = WarningShown::Balloon;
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
        Shell_NotifyIconW(NIM_MODIFY, &data);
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
    if (colour == GetSysColor(COLOR_BTNFACE)) return GetSysColorBrush(COLOR_BTNFACE);
    for (auto& [known, brush] : brushes_) {
        if (known == colour) return brush;
    }
    HBRUSH brush = CreateSolidBrush(colour);
    brushes_.emplace_back(colour, brush);
    return brush;
}

LRESULT Win32Window::onControlColour(UINT message, HDC dc, HWND hwnd) {
    const Control* control = find(hwnd);
    if (!control)
        return DefWindowProcW(hwnd_, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(hwnd));
    const ControlTemplate& c = *control->tmpl;
    const bool enabled = IsWindowEnabled(hwnd);
    // Push buttons keep the system's look. A disabled edit box keeps its
    // background, with grey text, as in the Qt build.
    if (c.kind == ControlKind::Button) {
        return DefWindowProcW(hwnd_, message, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(hwnd));
    }
    SetTextColor(dc,
                 enabled ? gdiColour(c.textColour.value_or(Rgb{})) : GetSysColor(COLOR_GRAYTEXT));
    // A label without a background of its own lies on the bare window: its
    // text goes over the window colour, which is what shows through.
    if (c.kind == ControlKind::TransparentLabel || !c.fillBackground) SetBkMode(dc, TRANSPARENT);
    COLORREF background = GetSysColor(COLOR_BTNFACE);
    if (c.kind == ControlKind::Browser) background = kWhite;
    if (c.background) background = gdiColour(*c.background);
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
            return onControlColour(message, reinterpret_cast<HDC>(wParam),
                                   reinterpret_cast<HWND>(lParam));
        case WM_TIMER: {
            Control* timer = byId(static_cast<UINT>(wParam));
            if (timer && timer->tmpl->kind == ControlKind::Timer)
                raise(timer->tmpl->name, Event::Elapsed);
            return 0;
        }
        case WM_CLOSE: closeRequested(); return 0;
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
