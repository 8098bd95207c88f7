#pragma once

namespace lz::ui::qt {

// Lets a screen reader read a TickingBox as the edit box it is: its name, the
// text it shows now, the caret and the selection. Nothing is announced when
// the program rewrites it; a reader hears the text when it asks, on focus.
// Safe to call more than once.
void installTickingBoxAccessible();

}  // namespace lz::ui::qt
