#pragma once

#include <functional>
#include <string_view>

#include "ui/model/window_template.h"

class QWidget;

namespace lz::ui::qt {

// Chains the window's focusable widgets for Tab in the model's focus order and
// gives the first of them the focus the window opens with.
void applyFocusOrder(const WindowTemplate& tmpl,
                     const std::function<QWidget*(std::string_view)>& widgetOf);

}  // namespace lz::ui::qt
