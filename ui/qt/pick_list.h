#pragma once

#include "ui/model/window_plan.h"

class QComboBox;
class QWidget;

namespace lz::ui::qt {

// A 组合框: a drop-down list the user picks from and cannot type into, with the
// template's items in their order and each item's value stored beside it. Its
// rows are one pixel taller than the style's own. The opened list is built on
// its first opening, as high as the plan leaves below the closed box.
QComboBox* makePickList(const ControlStep& step, QWidget* parent);

}  // namespace lz::ui::qt
