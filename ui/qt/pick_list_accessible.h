#pragma once

class QComboBox;

namespace lz::ui::qt {

// Lets a drop-down list of the program's own class be read by its accessible
// name, or by its current item while it has none. Qt's own interface for a combo box on Linux gives
// the current item as its name, and screen readers would call every list by what it shows. Safe to
// call more than once.
void installPickListAccessible();

// Tells screen readers that the list's current item has changed: its text is
// the new item.
void announceCurrentItem(QComboBox* box);

}  // namespace lz::ui::qt
