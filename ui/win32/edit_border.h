#pragma once

#include <windows.h>

namespace lz::ui::win32 {

// The border an edit box was made with (control_factory): sunken
// (WS_EX_CLIENTEDGE), flat (WS_EX_STATICEDGE, one line) or none.
enum class EditBorder { None, Sunken, Flat };
EditBorder editBorder(HWND edit);

// The brush the edit box's parent paints its background with, in `dc`: the
// editable or the read-only colour, as the box is now.
HBRUSH editBackground(HWND edit, HDC dc);

}  // namespace lz::ui::win32
