#pragma once

#include <windows.h>

#include "core/text.h"

namespace lz::ui::win32 {

// Gives a control the name a screen reader reads (MSAA), where its window text
// would name it by its content or not at all: an edit box by what it holds, a
// list by its item, a spinner by nothing. The control answers WM_GETOBJECT with
// the system's standard accessible object, its name replaced by `name`; a
// spinner's two arrows are named 增加 and 减少 where the system gives them as
// children. A list's value is its current item (Wine's standard object gives
// none). Lasts as long as the control.
void nameForScreenReaders(HWND control, const Text& name, bool spinner);

// Makes a label the program draws itself read as static text (its window
// text its name), whatever role the system's standard object would give it.
void readAsStaticText(HWND label);

// Makes a window read as an alert (ROLE_SYSTEM_ALERT) named `name`, its texts
// its children; announceAlert tells screen readers that it has appeared
// (EVENT_SYSTEM_ALERT), which they read out without moving the focus.
void readAsAlert(HWND window, const Text& name);
void announceAlert(HWND window);

// Tells screen readers that a control's value changed: a drop-down list's
// current item, which the system does not announce for a closed list.
void announceValueChange(HWND control);

}  // namespace lz::ui::win32
