#pragma once

// The desktop as the Qt tests stand it in: timers that tick only when a test
// says so (due times on a clock of the test's, when given), message boxes
// handed to the test once shown, and a notification area the test says is
// there or not.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <QPointer>

#include "ui/qt/qt_desktop.h"
#include "ui/qt/timer_control.h"

namespace lz::ui::qt {
class QtWindow;
}

namespace lz::ui::qt::test {

// Real timers tick on the wall clock; manual ones only keep their period and
// tick when elapse() is called, so that tests move time themselves.
enum class TimerMode { Real, Manual };

// Milliseconds on the clock manual timers count their due time by.
using ManualClock = std::function<std::int64_t()>;

class ManualTimer final : public TimerControl {
    Q_OBJECT
public:
    explicit ManualTimer(QObject* parent = nullptr, ManualClock clock = {});

    void start(int milliseconds) override;
    void stop() override;
    int running() const override { return running_; }
    // With a clock: when the running period ends.
    std::int64_t dueAt() const { return dueAt_; }

    // Ends one period now, as if it had run out; false (and nothing raised)
    // while the timer is stopped.
    bool elapse();

private:
    ManualClock clock_;
    int running_ = 0;
    std::int64_t dueAt_ = 0;
};

class TestDesktop final : public QtDesktop {
public:
    explicit TestDesktop(TimerMode timers = TimerMode::Manual, ManualClock clock = {});

    TimerControl* makeTimer(QObject* parent) override;
    // Hands the box to messageShown once it is up, inside its loop.
    void runMessageBox(QMessageBox& box) override;
    bool trayAvailable() const override;

    // A live manual timer made here with that name, nullptr when there is none.
    ManualTimer* timerNamed(std::string_view name) const;

    // Called once with every message box right after it is shown; the test
    // reads and dismisses the box here.
    std::function<void(QMessageBox&)> messageShown;
    // Whether the desktop has a notification area; empty: ask Qt. Off screen
    // there is none, so tests of the tray say themselves.
    std::function<bool()> trayPresent;

private:
    TimerMode mode_;
    ManualClock clock_;
    std::vector<QPointer<ManualTimer>> made_;
};

// Ends one period of a running timer control of a live window now; false when
// there is no such running timer. The window's timers must be manual.
bool elapseTimer(QtWindow& window, std::string_view control);

}  // namespace lz::ui::qt::test
