#pragma once

#include "window_template.h"

namespace lz::ui {

// The rules that follow from a control's kind alone, the same in every
// realisation.

// Radio buttons and check boxes hold a checked state (1 or 0).
constexpr bool isCheckable(ControlKind kind) {
    return kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
}

// The kinds a click presses, raising Clicked.
constexpr bool isButtonLike(ControlKind kind) {
    return kind == ControlKind::Button || isCheckable(kind);
}

// The kinds other controls may lie in: their children are placed in, and
// clipped to, their client area.
constexpr bool holdsControls(ControlKind kind) {
    return kind == ControlKind::GroupBox || kind == ControlKind::PictureBox;
}

// Every kind but the timer is something on the screen.
constexpr bool isShown(ControlKind kind) { return kind != ControlKind::Timer; }

}  // namespace lz::ui
