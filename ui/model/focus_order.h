#pragma once

#include <vector>

#include "window_template.h"

namespace lz::ui {

// The order in which Tab moves through a window's controls: reading order over
// the controls that take part in focus traversal, whatever their stacking
// order. Controls form lines from the top down (a control whose top lies above
// the bottom of a line's first control joins that line); each line is read
// from the left. Positions are taken in the window's client area, so controls
// of different parents compare as the user sees them. The first control is the
// one that has the focus when the window opens.
std::vector<const ControlTemplate*> focusOrder(const WindowTemplate& tmpl);

// The radio buttons of `radio`'s group, those of its parent, in focus order.
std::vector<const ControlTemplate*> radioGroup(const WindowTemplate& tmpl,
                                               const ControlTemplate& radio);

// Whether Tab stops at a control of the focus order now. Radio buttons of one
// parent form a group, and a group is one stop: its checked button, where the
// group lies in reading order (a group with none checked has no stop); the
// arrow keys move within the group.
inline bool isTabStop(const ControlTemplate& control, bool checked) {
    return control.kind != ControlKind::RadioButton || checked;
}

}  // namespace lz::ui
