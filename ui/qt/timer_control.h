#pragma once

#include <cstdint>
#include <functional>

#include <QObject>
#include <QTimer>

namespace lz::ui::qt {

// Real timers tick on the wall clock; manual ones only keep their period and
// tick when elapse() is called, so that tests move time themselves.
enum class TimerMode { Real, Manual };

// Milliseconds on the clock manual timers count their due time by.
using ManualClock = std::function<std::int64_t()>;

// The Qt side of a 时钟 control: started anew with a period or stopped. The
// rules for period writes are the window's (RegisteredWindow).
class TimerControl final : public QObject {
    Q_OBJECT
public:
    explicit TimerControl(TimerMode mode, QObject* parent = nullptr, ManualClock clock = {});

    // Starts anew: the first period ends `milliseconds` from now.
    void start(int milliseconds);
    void stop();
    // The period while running, 0 while stopped.
    int running() const { return running_; }
    // Manual timers with a clock: when the running period ends.
    std::int64_t dueAt() const { return dueAt_; }

    // Ends one period now, as if it had run out; false (and nothing raised) while
    // the timer is stopped.
    bool elapse();

    const QTimer& clock() const { return timer_; }

signals:
    void elapsed();

private:
    QTimer timer_;
    TimerMode mode_;
    ManualClock manualClock_;
    int running_ = 0;
    std::int64_t dueAt_ = 0;
};

}  // namespace lz::ui::qt
