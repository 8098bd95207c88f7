#include "timer_control.h"

namespace lz::ui::qt {

TimerControl::TimerControl(int period, TimerMode mode, QObject* parent)
    : QObject(parent), mode_(mode) {
    // One-second display ticks must not drift or be merged with other timers.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TimerControl::elapsed);
    setPeriod(period);
}

void TimerControl::setPeriod(int milliseconds) {
    const int stored = milliseconds < 0 ? 0 : milliseconds;
    if (stored == period_ || halted_) return;
    period_ = stored;
    timer_.stop();
    if (period_ > 0 && mode_ == TimerMode::Real) timer_.start(period_);
}

bool TimerControl::elapse() {
    if (period_ <= 0 || halted_) return false;
    // The next period starts now, as it would after a real tick.
    if (mode_ == TimerMode::Real) timer_.start(period_);
    emit elapsed();
    return true;
}

void TimerControl::halt() {
    halted_ = true;
    timer_.stop();
}

}  // namespace lz::ui::qt
