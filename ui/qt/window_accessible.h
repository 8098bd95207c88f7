#pragma once

namespace lz::ui::qt {

// Lets a program window be read as a window (a frame, or a dialog when it has
// an owner) with its title as its name: Qt reads a plain top-level widget as a
// filler, which screen readers do not announce as a window. A window marked as
// an alert is read as a notification, which Orca reads out with its texts
// when it shows, without the focus. Safe to call more than once.
void installWindowAccessible();

}  // namespace lz::ui::qt
