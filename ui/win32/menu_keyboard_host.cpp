#include "menu_keyboard_host.h"

#include "window_class_registration.h"

namespace lz::ui::win32 {
namespace {

constexpr const wchar_t* kHostClass = L"LanZhouMenuKeyboardHost";

const wchar_t* hostClass() {
    static const bool registered = registerWindowClass(kHostClass, DefWindowProcW);
    return registered ? kHostClass : nullptr;
}

}  // namespace

MenuKeyboardHost::MenuKeyboardHost(HWND owner) {
    if (!owner || IsWindowVisible(owner) || !hostClass()) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TOPMOST, kHostClass, L"",
                            WS_POPUP, cursor.x, cursor.y, 1, 1, owner, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    SetLayeredWindowAttributes(hwnd_, 0, 0, LWA_ALPHA);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
}

MenuKeyboardHost::~MenuKeyboardHost() {
    if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace lz::ui::win32
