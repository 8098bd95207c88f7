#include "window_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

namespace lz::ui::qt {

WindowWidget::WindowWidget(QSize outerSize, Qt::WindowFlags flags, QWidget* owner)
    : QWidget(owner, flags), outer_(outerSize) {
    fitToFrame();
}

void WindowWidget::fitToFrame() {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize client = outer_.shrunkBy(frame).expandedTo(QSize(0, 0));
    if (client != size() || minimumSize() != maximumSize()) setFixedSize(client);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (onCloseRequest) onCloseRequest();
}

// Esc reaches the window when the focused control does not use it itself.
void WindowWidget::keyPressEvent(QKeyEvent* event) {
    if (closeOnEscape && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool WindowWidget::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Move) fitToFrame();
    return handled;
}

}  // namespace lz::ui::qt
