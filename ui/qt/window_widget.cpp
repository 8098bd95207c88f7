#include "window_widget.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QWindow>

namespace lz::ui::qt {

WindowWidget::WindowWidget(QSize outerSize, Qt::WindowFlags flags, QWidget* owner)
    : QWidget(owner, flags),
      outer_(outerSize),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close,
                            Qt::WindowShortcut)) {
    fitToFrame();
}

void WindowWidget::setCloseOnEscape(bool enabled) { escape_->setEnabled(enabled); }

void WindowWidget::fitToFrame() {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize client = outer_.shrunkBy(frame).expandedTo(QSize(0, 0));
    if (client != size() || minimumSize() != maximumSize()) setFixedSize(client);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (onCloseRequest) onCloseRequest();
}

bool WindowWidget::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Move) fitToFrame();
    return handled;
}

}  // namespace lz::ui::qt
