#pragma once

#include <windows.h>

namespace lz::ui::win32 {

// A single-line edit box draws its text at the top of its client area; the Qt
// build centres it vertically. The box's client area becomes one line of its
// font, in the middle, and the band above and below is filled with the box's
// background. Follows the font the box is given.
void centreTextVertically(HWND edit);

}  // namespace lz::ui::win32
