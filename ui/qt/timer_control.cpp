#include "timer_control.h"

#include <utility>

namespace lz::ui::qt {

TimerControl::TimerControl(TimerMode mode, QObject* parent, ManualClock clock)
    : QObject(parent), mode_(mode), manualClock_(std::move(clock)) {
    // One-second display ticks must not drift or be merged with other timers.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TimerControl::elapsed);
}

void TimerControl::start(int milliseconds) {
    running_ = milliseconds > 0 ? milliseconds : 0;
    if (manualClock_) dueAt_ = manualClock_() + running_;
    timer_.stop();
    if (running_ > 0 && mode_ == TimerMode::Real) timer_.start(running_);
}

void TimerControl::stop() {
    running_ = 0;
    timer_.stop();
}

bool TimerControl::elapse() {
    if (running_ <= 0) return false;
    // The next period starts now, as it would after a real tick.
    if (mode_ == TimerMode::Real) timer_.start(running_);
    if (manualClock_) dueAt_ = manualClock_() + running_;
    emit elapsed();
    return true;
}

}  // namespace lz::ui::qt
