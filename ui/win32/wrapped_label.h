#pragma once

#include <windows.h>

namespace lz::ui::win32 {

// A label of several lines laid out as the Qt build lays it out: a CR LF pair
// starts a new line, long lines wrap at the right edge, and with a font from
// the tables the lines lie one character height apart (the glyphs centred on
// their line), else one line height of the font as it is at the tables'
// resolution, scaled to the label's. The static control's own
// pitch, the font's full line height, cuts the last line of 标签1 in half.
void layOutAsWrappedLabel(HWND label, bool tableFont);

// How such a label lays out its text now: its lines, their distance in pixels.
struct WrappedLayout {
    int lines = 0;
    int pitch = 0;
};
WrappedLayout wrappedLayout(HWND label, bool tableFont);

}  // namespace lz::ui::win32
