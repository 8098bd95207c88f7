#pragma once

#include <memory>

#include "core/text.h"

class QMessageBox;

namespace lz::ui::qt {

// A message box as the program shows them: no owner, the button OK only, the
// icon the flags name (16 error, 32 question, 48 exclamation, 64 information),
// on top, and blocking no window of its own accord: the window registry
// disables the program's windows while it waits, all but the warning windows.
// The registry has already put in the default title where none was given.
std::unique_ptr<QMessageBox> makeMessageBox(const Text& text, int flags, const Text& title);

// Shows the box and runs a loop of its own until it is answered, as exec()
// does, but without making it application-modal as exec() would.
void runUnblockingBox(QMessageBox& box);

}  // namespace lz::ui::qt
