#pragma once

#include <windows.h>

namespace lz::ui::win32 {

class Win32Window;

// The keyboard focus of a program window, in the model's focus order rather
// than the dialog manager's (which follows the stacking order the tables keep
// for drawing).

// Tab and Shift+Tab move the focus to the next or previous usable Tab stop;
// the arrow keys on a radio button move to the next or previous one of its
// group and check it; Enter goes to the focused control alone, so that no
// button is pressed as a default button (an open list still takes its item).
// True when the key is handled here and must not reach the dialog manager.
bool takeFocusKey(const Win32Window& window, MSG& message);

// Puts the focus back on `remembered` when it is still a usable control of the
// window, else on the first usable Tab stop.
void restoreFocus(const Win32Window& window, HWND remembered);

}  // namespace lz::ui::win32
