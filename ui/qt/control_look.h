#pragma once

#include "ui/model/window_plan.h"

class QWidget;

namespace lz::ui::qt {

// Gives a control the template's font (at the plan's height), text colour and
// background. Controls without a stated font keep the application's default
// GUI font; without a colour, text stays black and backgrounds the window
// colour.
void applyLook(QWidget& widget, const ControlStep& step);

}  // namespace lz::ui::qt
