/*
 * Builds a popup menu from template entries and works out where it opens; the caller owns the
 * menu, which owns its actions.
 */
#include "tray_menu.h"

#include <QAction>
#include <QMenu>

#include "gbk_text.h"

namespace lz::ui::qt {

std::unique_ptr<QMenu> makeTrayMenu(const std::vector<const MenuItemTemplate*>& entries) {
    auto menu = std::make_unique<QMenu>();
    for (const MenuItemTemplate* entry : entries) {
        if (entry->text == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(fromGbk(entry->text));
        action->setObjectName(QString::fromStdString(entry->name));
        action->setEnabled(entry->enabled);
        // Must come before setChecked, which has no effect on an action that is not checkable.
        action->setCheckable(entry->checked);
        action->setChecked(entry->checked);
    }
    return menu;
}

// The right edge lies at x - 5 exclusive, as a right-aligned popup's does.
QPoint trayMenuOrigin(QPoint cursor, QSize size) {
    // A cursor at (1000, 700) and a width of 120 give (875, 695).
    return QPoint(cursor.x() - 5 - size.width(), cursor.y() - 5);
}

}  // namespace lz::ui::qt
