#include "timer_control.h"

namespace lz::ui::qt {

PreciseTimer::PreciseTimer(QObject* parent) : TimerControl(parent) {
    // One-second display ticks must not drift or be merged with other timers.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TimerControl::elapsed);
}

void PreciseTimer::start(int milliseconds) {
    running_ = milliseconds > 0 ? milliseconds : 0;
    timer_.stop();
    if (running_ > 0) timer_.start(running_);
}

void PreciseTimer::stop() {
    running_ = 0;
    timer_.stop();
}

}  // namespace lz::ui::qt
