#pragma once

#include "ui/model/window_plan.h"

class QWidget;

namespace lz::ui::qt {

// Makes the widget of one shown control as a child of `parent`, at the plan's
// place and size and with the table's initial content, state and look. Not
// for timers, which have no widget.
QWidget* makeControlWidget(const ControlStep& step, QWidget* parent);

}  // namespace lz::ui::qt
