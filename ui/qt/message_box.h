#pragma once

#include <memory>

#include "core/text.h"

class QMessageBox;

namespace lz::ui::qt {

// A message box as the program shows them: no owner, the button OK only, the
// icon the flags name (16 error, 32 question, 48 exclamation, 64 information),
// and modal for the whole application so that every program window waits. The
// window registry has already put in the default title where none was given.
std::unique_ptr<QMessageBox> makeMessageBox(const Text& text, int flags, const Text& title);

}  // namespace lz::ui::qt
