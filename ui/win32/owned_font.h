#pragma once

#include <windows.h>

#include "ui/model/window_template.h"

namespace lz::ui::win32 {

// Whether the native control of `kind` deletes the font it is given when it is
// destroyed. The link control does (Wine's, at least): a shared font handed to
// it would die with it and leave every other control drawing boxes.
bool deletesItsFont(ControlKind kind);

// A font of its own, the same as `font`, for one control that deletes the font
// it is given; nullptr when the copy cannot be made.
HFONT copyOfFont(HFONT font);

// Deletes a font handed to a control that may have deleted it already: only
// a handle that is still a font goes.
void deleteFontIfAlive(HFONT font);

}  // namespace lz::ui::win32
