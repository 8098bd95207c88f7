#pragma once

#include <functional>
#include <optional>

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QShortcut;

namespace lz::ui::qt {

// The top-level widget of a program window. It never closes on its own: every
// close request (close box, Alt+F4, the window menu, a close sent from outside,
// Esc where the template allows it) goes to onCloseRequest, which decides.
// While the window is disabled (a modal window is open) every close request
// is ignored.
//
// The template gives the outer size, frame included. The client area is that
// size less the frame margins the platform reports; those are known only once
// the window manager has framed the window, so the client size is fitted again
// when the window is shown or moved. Without a frame (offscreen, no window
// manager) the client area is the whole outer size.
class WindowWidget final : public QWidget {
    Q_OBJECT
public:
    WindowWidget(QSize outerSize, Qt::WindowFlags flags, QWidget* owner);

    std::function<void()> onCloseRequest;
    // The window became the active one.
    std::function<void()> onActivated;
    // Esc asks the window to close wherever the focus is inside it, also in a
    // control that takes every key for itself (the browser view); Esc on an
    // open drop-down list closes only the list.
    void setCloseOnEscape(bool enabled);

    // Read by screen readers as an alert (set before the window first shows).
    bool isAlert() const { return alert_; }
    void setAlert(bool alert) { alert_ = alert; }

    QSize outerSize() const { return outer_; }
    // Sets the client size so that client plus frame make the outer size.
    void fitToFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize outer_;
    QShortcut* escape_;
    bool escapeInPopup_ = false;  // the Esc held down went to an open popup
    bool alert_ = false;
    QMargins frame_;               // the last frame the window manager reported
    std::optional<QPoint> place_;  // the frame's top-left corner when last hidden
};

}  // namespace lz::ui::qt
