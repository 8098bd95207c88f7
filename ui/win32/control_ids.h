#pragma once

#include <string_view>

#include "ui/model/window_template.h"

namespace lz::ui::win32 {

// Identifiers of a window's controls (and of its timers on the frame window):
// the control's index in its template from 100 on, above IDOK and IDCANCEL.
// Popup menu commands: the menu item's index from 40000 on. Tests that drive the
// program from another process find the controls by these identifiers.
inline constexpr int kFirstControlId = 100;
inline constexpr unsigned kFirstMenuId = 40000;

// The identifier of one of the template's controls.
inline int controlId(const WindowTemplate& tmpl, const ControlTemplate& control) {
    return kFirstControlId + static_cast<int>(&control - tmpl.controls.data());
}

// The identifier of the named control, -1 when the template has none.
inline int controlId(const WindowTemplate& tmpl, std::string_view control) {
    const ControlTemplate* c = tmpl.control(control);
    return c ? controlId(tmpl, *c) : -1;
}

}  // namespace lz::ui::win32
