#pragma once

class QMessageBox;
class QObject;

namespace lz::ui::qt {

class TimerControl;

// What the Qt window system takes from the desktop through a seam: its timers,
// the wait for a message box's answer, and whether there is a notification
// area. The program runs on systemDesktop(); tests bring their own, with
// timers on virtual time and boxes they answer themselves.
class QtDesktop {
public:
    virtual ~QtDesktop() = default;

    // A stopped timer, owned by `parent`, or by the caller without one.
    virtual TimerControl* makeTimer(QObject* parent) = 0;
    // Shows the box and returns once it has been answered.
    virtual void runMessageBox(QMessageBox& box) = 0;
    virtual bool trayAvailable() const = 0;
};

// Precise QTimers, the box's own modal loop, and Qt's word on the tray.
QtDesktop& systemDesktop();

}  // namespace lz::ui::qt
