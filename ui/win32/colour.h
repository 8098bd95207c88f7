#pragma once

#include <windows.h>

#include "ui/model/window_template.h"

namespace lz::ui::win32 {

// A template's or the XP scheme's colour as GDI takes it.
inline COLORREF gdiColour(Rgb rgb) { return RGB(rgb.r, rgb.g, rgb.b); }

}  // namespace lz::ui::win32
