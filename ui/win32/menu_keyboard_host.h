#pragma once

#include <windows.h>

namespace lz::ui::win32 {

// While a popup menu of a hidden window is open: a window of the program that
// takes the keyboard, so that the arrows, Enter and Esc reach the menu. The
// menu reads every key of its thread, but only a shown window can hold the
// keyboard focus of the display: with the owner hidden in the tray, Wine's
// keys went to no window of the program. The host is a tool window of one
// pixel under the cursor, fully transparent, without a taskbar button; it goes
// when this object does, and the owner stays the menu's owner.
class MenuKeyboardHost {
public:
    explicit MenuKeyboardHost(HWND owner);
    ~MenuKeyboardHost();
    MenuKeyboardHost(const MenuKeyboardHost&) = delete;
    MenuKeyboardHost& operator=(const MenuKeyboardHost&) = delete;

    // The host's window, nullptr while the owner is shown (it then takes the
    // keyboard itself) or when none could be made.
    HWND handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

}  // namespace lz::ui::win32
