#pragma once

// The popup menu a user sees open: the visible top-level menu of the
// program, nullptr when none is open.

#include <QApplication>
#include <QMenu>

namespace lz::test {

inline QMenu* shownMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (menu && menu->isVisible()) return menu;
    }
    return nullptr;
}

}  // namespace lz::test
