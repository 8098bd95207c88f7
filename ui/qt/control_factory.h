#pragma once

#include "ui/model/window_template.h"

class QWidget;

namespace lz::ui::qt {

// Makes the widget of one visible control as a child of `parent`, at the
// template's place and size and with its initial content, state and look. Not
// for timers, which have no widget.
QWidget* makeControlWidget(const ControlTemplate& tmpl, QWidget* parent);

// Whether controls may lie inside a control of this kind.
bool holdsControls(ControlKind kind);

}  // namespace lz::ui::qt
