/*
 * Gives each WindowWidget its accessible role when the interface is created: notification for an
 * alert, dialog for a window with a parent, plain window otherwise.
 */
#include "window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "window_widget.h"

namespace lz::ui::qt {
namespace {

QAccessibleInterface* programWindow(const QString& className, QObject* object) {
    auto* window = qobject_cast<WindowWidget*>(object);
    if (!window || className != QLatin1String(WindowWidget::staticMetaObject.className()))
        return nullptr;
    const bool owned = window->parentWidget() != nullptr;
    // Tested before ownership, so an alert that has a parent is still a notification.
    if (window->isAlert()) return new QAccessibleWidget(window, QAccessible::Notification);
    return new QAccessibleWidget(window, owned ? QAccessible::Dialog : QAccessible::Window);
}

}  // namespace

void installWindowAccessible() {
    static const bool installed = (QAccessible::installFactory(programWindow), true);
    (void)installed;
}

}  // namespace lz::ui::qt
