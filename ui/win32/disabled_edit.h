#pragma once

#include <windows.h>

namespace lz::ui::win32 {

// A disabled edit box paints its text in the colours its parent gives, as an
// enabled one does. The control itself would take the system's COLOR_GRAYTEXT
// whatever the parent sets, which under the XP scheme can be a colour that
// hardly shows on the scheme's white field.
void paintDisabledTextInParentColours(HWND edit);

}  // namespace lz::ui::win32
