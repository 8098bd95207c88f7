/*
 * Lets Qt tests control time, message boxes and the tray. In manual mode makeTimer hands out
 * timers that tick only through elapse(), and made_ keeps weak pointers by which timerNamed finds
 * the live ones. Real mode passes timers on to the system desktop.
 */
#include "test_desktop.h"

#include <utility>

#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>

#include "ui/qt/message_box.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {

ManualTimer::ManualTimer(QObject* parent, ManualClock clock)
    : TimerControl(parent), clock_(std::move(clock)) {}

void ManualTimer::start(int milliseconds) {
    // Zero or less means stopped: start(-5) stores 0, and elapse() then returns false.
    running_ = milliseconds > 0 ? milliseconds : 0;
    if (clock_) dueAt_ = clock_() + running_;
}

void ManualTimer::stop() { running_ = 0; }

bool ManualTimer::elapse() {
    if (running_ <= 0) return false;
    // The next period starts now, as it would after a real tick.
    if (clock_) dueAt_ = clock_() + running_;
    // Emitted last, so a slot that calls stop() or start() has the final word on the period.
    emit elapsed();
    return true;
}

TestDesktop::TestDesktop(TimerMode timers, ManualClock clock)
    : mode_(timers), clock_(std::move(clock)) {}

TimerControl* TestDesktop::makeTimer(QObject* parent) {
    if (mode_ == TimerMode::Real) return systemDesktop().makeTimer(parent);
    auto* timer = new ManualTimer(parent, clock_);
    std::erase_if(made_, [](const QPointer<ManualTimer>& t) { return t.isNull(); });
    made_.emplace_back(timer);
    return timer;
}

void TestDesktop::runMessageBox(QMessageBox& box) {
    // Queued before the box runs, so that it fires inside the box's event loop; destroying the box
    // first cancels it.
    if (messageShown) QTimer::singleShot(0, &box, [this, &box] { messageShown(box); });
    runUnblockingBox(box);
}

bool TestDesktop::trayAvailable() const {
    return trayPresent ? trayPresent() : QSystemTrayIcon::isSystemTrayAvailable();
}

ManualTimer* TestDesktop::timerNamed(std::string_view name) const {
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    // Entries of deleted timers stay until the next makeTimer, so each pointer is checked.
    for (const QPointer<ManualTimer>& timer : made_) {
        if (timer && timer->objectName() == wanted) return timer;
    }
    return nullptr;
}

bool elapseTimer(QtWindow& window, std::string_view control) {
    if (window.isDestroyed()) return false;
    auto* timer = window.widget().findChild<ManualTimer*>(
        QString::fromUtf8(control.data(), qsizetype(control.size())), Qt::FindDirectChildrenOnly);
    return timer && timer->elapse();
}

}  // namespace lz::ui::qt::test
