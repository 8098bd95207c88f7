#pragma once

#include <windows.h>

#include "core/text.h"

namespace lz::ui::win32 {

// Gives a control the name a screen reader reads (MSAA), where its window text
// would name it by its content or not at all: an edit box by what it holds, a
// list by its item, a spinner by nothing. The control answers WM_GETOBJECT with
// the system's standard accessible object, its name replaced by `name`; a
// spinner's two arrows are named 增加 and 减少 where the system gives them as
// children. Lasts as long as the control.
void nameForScreenReaders(HWND control, const Text& name, bool spinner);

}  // namespace lz::ui::win32
