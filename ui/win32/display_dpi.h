#pragma once

#include <windows.h>

namespace lz::ui::win32 {

// The display's resolution as this program, declared aware of it, sees it:
// the system's (the primary monitor's when the program started), and a
// window's own (its monitor's, where Windows has per-monitor resolutions:
// Windows 10 1607 and later; else the system's).
int systemDpi();
int windowDpi(HWND window);

// The resolution the controls of `control`'s program window are laid out at:
// the one the window was last fitted to (set by the window when it lays
// itself out, also on a resolution change that Windows' own answer for the
// window does not show yet), else the window's own. Set to 0, it is forgotten.
int layoutDpi(HWND control);
void setLayoutDpi(HWND window, int dpi);

// What a frame of this style adds around its client area at `dpi`: the width
// and height of the title bar and borders together.
SIZE frameExtra(DWORD style, DWORD exStyle, int dpi);

}  // namespace lz::ui::win32
