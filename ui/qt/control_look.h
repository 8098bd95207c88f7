#pragma once

#include "ui/model/window_template.h"

class QWidget;

namespace lz::ui::qt {

// Gives a control the template's font, text colour and background. Controls
// without a stated font keep the application's default GUI font; without a
// colour, text stays black and backgrounds the window colour.
void applyLook(QWidget& widget, const ControlTemplate& tmpl);

}  // namespace lz::ui::qt
