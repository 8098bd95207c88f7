#pragma once

namespace lz::ui::qt {

// Lets a label of several lines of the program's own class be read by screen
// readers as static text named by what it shows: the widget draws its text
// itself, and Qt would expose it as a nameless filler. Safe to call more than
// once.
void installWrappedLabelAccessible();

}  // namespace lz::ui::qt
