#pragma once

#include <memory>
#include <vector>

#include <QPoint>
#include <QSize>

#include "ui/model/window_template.h"

class QMenu;

namespace lz::ui::qt {

// A popup menu of the given entries in their order: "-" a separator, the others
// with their text (the character after "&" is the access key), enabled and
// checked state. Each action's object name is the entry's item name.
std::unique_ptr<QMenu> makeTrayMenu(const std::vector<const MenuItemTemplate*>& entries);

// Where a menu of `size` opens for the cursor at `cursor`: its top-right corner
// lies 5 pixels left of and above the cursor, so it opens to the left.
QPoint trayMenuOrigin(QPoint cursor, QSize size);

}  // namespace lz::ui::qt
