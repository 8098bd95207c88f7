#pragma once

#include <windows.h>

#include "ui/model/window_plan.h"

namespace lz::ui::win32 {

// Window class names of the standard controls each kind is made of.
const wchar_t* controlClass(ControlKind kind);

// Creates the native control of a plan's step (not timers) as a child of
// `parent`, at the plan's place, with the table's text, items and initial
// state; nullptr when the system refuses. `id` is its control identifier.
HWND createControl(const ControlStep& step, HWND parent, int id);

// After the drop-down list `list` has its font: the opened list's entries one
// pixel taller than the platform makes them, the closed box `closedHeight` high.
void fitPickList(HWND list, int closedHeight);

}  // namespace lz::ui::win32
