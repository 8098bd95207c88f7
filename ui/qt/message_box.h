#pragma once

#include <memory>

#include "core/text.h"

class QMessageBox;

namespace lz::ui::qt {

// The title a message box gets when none is given: 信息：
inline constexpr const char* kDefaultMessageTitle = "\xd0\xc5\xcf\xa2\xa3\xba";

// A message box as the program shows them: no owner, the button OK only, the
// icon the flags name (16 error, 32 question, 48 exclamation, 64 information),
// and modal for the whole application so that every program window waits.
std::unique_ptr<QMessageBox> makeMessageBox(const Text& text, int flags, const Text& title);

}  // namespace lz::ui::qt
