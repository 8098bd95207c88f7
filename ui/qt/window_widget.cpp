#include "window_widget.h"

#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QWindow>

namespace lz::ui::qt {

WindowWidget::WindowWidget(QSize outerSize, Qt::WindowFlags flags, QWidget* owner)
    : QWidget(owner, flags),
      outer_(outerSize),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), this)) {
    escape_->setContext(Qt::WindowShortcut);
    connect(escape_, &QShortcut::activated, this, [this] {
        if (!escapeInPopup_) close();
    });
    // Whether an Esc came to an open popup is noted ahead of the popup's own
    // handling, by a filter on every event of the application.
    QCoreApplication::instance()->installEventFilter(this);
    fitToFrame();
}

void WindowWidget::setCloseOnEscape(bool enabled) { escape_->setEnabled(enabled); }

void WindowWidget::fitToFrame() {
    const QMargins reported = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (!reported.isNull()) frame_ = reported;
    const QSize client = outer_.shrunkBy(frame_).expandedTo(QSize(0, 0));
    if (client != size() || minimumSize() != maximumSize()) setFixedSize(client);
}

// The list sees the key's shortcut override first and closes at once; the
// override then travels on to the list's parents and reaches the shortcut
// with no popup left open. The mark lasts until the key is released.
bool WindowWidget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (type == QEvent::KeyRelease)
            escapeInPopup_ = false;
        else if (QApplication::activePopupWidget())
            escapeInPopup_ = true;
    }
    return QWidget::eventFilter(watched, event);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (onCloseRequest) onCloseRequest();
}

bool WindowWidget::event(QEvent* event) {
    // Hide comes before the window is unmapped, Show before it is mapped again.
    if (event->type() == QEvent::Hide && !event->spontaneous()) place_ = pos();
    if (event->type() == QEvent::Show && place_) move(*std::exchange(place_, std::nullopt));
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && onActivated) onActivated();
    if (event->type() == QEvent::Show || event->type() == QEvent::Move) fitToFrame();
    return handled;
}

}  // namespace lz::ui::qt
