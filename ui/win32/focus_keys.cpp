#include "focus_keys.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "ui/model/focus_order.h"
#include "win32_window.h"

namespace lz::ui::win32 {
namespace {

bool isDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool isClass(HWND hwnd, const wchar_t* name) {
    wchar_t found[32] = {};
    return GetClassNameW(hwnd, found, 32) > 0 && std::wcscmp(found, name) == 0;
}

bool usable(HWND hwnd) { return hwnd && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

struct Stop {
    HWND hwnd;
    bool tabStop;  // false: holds the focus, but Tab passes it over now
};

std::vector<Stop> focusChain(const Win32Window& window) {
    std::vector<Stop> chain;
    for (const ControlTemplate* c : focusOrder(window.windowTemplate())) {
        HWND hwnd = window.controlHandle(c->name);
        if (!hwnd) continue;
        const bool checked = SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
        chain.push_back({hwnd, isTabStop(*c, checked)});
    }
    return chain;
}

// As the dialog manager does: an edit box reached by Tab has its text selected.
void focus(HWND hwnd) {
    SetFocus(hwnd);
    if (isClass(hwnd, L"Edit")) SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

void stepFocus(const Win32Window& window, bool forward) {
    const std::vector<Stop> chain = focusChain(window);
    const std::size_t n = chain.size();
    if (n == 0) return;
    HWND current = GetFocus();
    std::size_t at = n;  // none: start before the first (or after the last)
    for (std::size_t i = 0; i < n; ++i) {
        if (chain[i].hwnd == current || IsChild(chain[i].hwnd, current)) at = i;
    }
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t next = 0;
        if (at == n) {
            next = forward ? step - 1 : n - step;
        } else {
            next = forward ? (at + step) % n : (at + n - step) % n;
        }
        if (chain[next].tabStop && usable(chain[next].hwnd)) {
            focus(chain[next].hwnd);
            return;
        }
    }
}

// The arrows move within a radio group and check the radio button they reach,
// as a click would (the mode switch hears it); the group wraps round.
bool stepRadio(const Win32Window& window, WPARAM key) {
    const bool forward = key == VK_DOWN || key == VK_RIGHT;
    HWND current = GetFocus();
    const ControlTemplate* at = nullptr;
    for (const ControlTemplate& c : window.windowTemplate().controls) {
        if (c.kind == ControlKind::RadioButton && window.controlHandle(c.name) == current) at = &c;
    }
    if (!at) return false;
    const std::vector<const ControlTemplate*> group = radioGroup(window.windowTemplate(), *at);
    const std::size_t n = group.size();
    const auto self = std::find(group.begin(), group.end(), at);
    if (self == group.end()) return false;
    const std::size_t from = static_cast<std::size_t>(self - group.begin());
    for (std::size_t step = 1; step < n; ++step) {
        HWND next =
            window.controlHandle(group[forward ? (from + step) % n : (from + n - step) % n]->name);
        if (!usable(next)) continue;
        SetFocus(next);
        SendMessageW(next, BM_CLICK, 0, 0);
        return true;
    }
    return true;
}

}  // namespace

bool takeFocusKey(const Win32Window& window, MSG& message) {
    const UINT kind = message.message;
    if (kind != WM_KEYDOWN && kind != WM_KEYUP && kind != WM_CHAR) return false;
    if (message.wParam == VK_TAB) {
        if (kind == WM_KEYDOWN && !isDown(VK_CONTROL) && !isDown(VK_MENU))
            stepFocus(window, !isDown(VK_SHIFT));
        return true;
    }
    const bool arrow = message.wParam == VK_UP || message.wParam == VK_DOWN ||
                       message.wParam == VK_LEFT || message.wParam == VK_RIGHT;
    if (arrow && kind == WM_KEYDOWN) {
        if (stepRadio(window, message.wParam)) return true;
        // The lists and edit boxes use the arrows themselves. Elsewhere the
        // dialog manager would move in stacking order and click the auto
        // radio button it reaches, switching the mode unasked: nothing moves.
        HWND focused = GetFocus();
        return !(focused &&
                 (SendMessageW(focused, WM_GETDLGCODE, message.wParam, 0) & DLGC_WANTARROWS));
    }
    if (message.wParam == VK_RETURN) {
        // Where the window lets Enter press the focused button, it does so
        // as Space would; a button itself takes no Enter.
        HWND focused = GetFocus();
        if (window.windowTemplate().enterPressesFocusedButton && focused &&
            IsChild(window.handle(), focused) &&
            (SendMessageW(focused, WM_GETDLGCODE, 0, 0) &
             (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON))) {
            if (kind == WM_KEYDOWN) SendMessageW(focused, BM_CLICK, 0, 0);
            return true;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        return true;
    }
    return false;
}

void restoreFocus(const Win32Window& window, HWND remembered) {
    if (remembered && IsWindow(remembered) && IsChild(window.handle(), remembered) &&
        usable(remembered)) {
        SetFocus(remembered);
        return;
    }
    for (const Stop& stop : focusChain(window)) {
        if (stop.tabStop && usable(stop.hwnd)) {
            focus(stop.hwnd);
            return;
        }
    }
    // Nothing to stop at: the window itself takes the keys, so Esc still closes it.
    SetFocus(window.handle());
}

}  // namespace lz::ui::win32
