#pragma once

#include <windows.h>

#include "font_cache.h"

namespace lz::ui::win32 {

// Keeps two digits whole in the edit box (see ui/model/digit_fit.h): margins
// of kEditTextPadding inside the border, and a smaller font from `fonts`
// where the line is still too narrow for two digits of the box's own. Called
// after the box has its size and font.
void keepDigitsWhole(HWND edit, FontCache& fonts);

}  // namespace lz::ui::win32
