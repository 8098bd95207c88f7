#pragma once

// Message boxes and popup menus as the system shows them, each handed to the
// test from inside its own loop once it is open: a thread timer looks every
// 10 ms for the box (a visible dialog of the thread) or runs at once for the
// menu, which is up by then.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "ui/win32/win32_window_system.h"

namespace lz::test {

class WatchingPresenter final : public ui::win32::ModalPresenter {
public:
    void messageBox(const std::wstring& text, const std::wstring& title, UINT type) override;
    void popupMenu(HMENU menu, UINT flags, int x, int y, HWND owner) override;
    // Passed on to the shell; a balloon the shell took is kept in `balloon`.
    bool notifyIcon(DWORD operation, NOTIFYICONDATAW& data) override;

    // The title of the balloon the tray icon shows now, nothing when none.
    std::optional<std::wstring> balloon;

    // Called with every message box once it is shown; the test reads and
    // dismisses the box here.
    std::function<void(HWND box)> messageShown;
    // Called with every popup menu and its owner once the menu is open; the
    // test reads the menu and closes it here.
    std::function<void(HMENU menu, HWND owner)> menuShown;
};

}  // namespace lz::test
