#pragma once

#include <windows.h>

#include "ui/model/window_template.h"

namespace lz::ui::win32 {

// Window class names of the standard controls each kind is made of.
const wchar_t* controlClass(ControlKind kind);

// Creates the native control of a template entry (not timers) as a child of
// `parent`, at its place, with its text, items and initial state; nullptr when
// the system refuses. `id` is its control identifier.
HWND createControl(const ControlTemplate& tmpl, HWND parent, int id);

// After the drop-down list `list` has its font: the opened list's entries one
// pixel taller than the platform makes them, the closed box `closedHeight` high.
void fitPickList(HWND list, int closedHeight);

// The group boxes and picture boxes hold other controls.
bool holdsControls(ControlKind kind);

}  // namespace lz::ui::win32
