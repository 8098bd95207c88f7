#include "focus_chain.h"

#include <QWidget>

#include "ui/model/focus_order.h"

namespace lz::ui::qt {

void applyFocusOrder(const WindowTemplate& tmpl,
                     const std::function<QWidget*(std::string_view)>& widgetOf) {
    QWidget* previous = nullptr;
    for (const ControlTemplate* c : focusOrder(tmpl)) {
        QWidget* widget = widgetOf(c->name);
        if (!widget) continue;
        if (previous) {
            QWidget::setTabOrder(previous, widget);
        } else {
            // Before the window is shown this only marks the widget; it takes
            // the focus when the window is first activated.
            widget->setFocus(Qt::OtherFocusReason);
        }
        previous = widget;
    }
}

}  // namespace lz::ui::qt
