#pragma once

#include <QObject>
#include <QTimer>

namespace lz::ui::qt {

// Real timers tick on the wall clock; manual ones only keep their period and
// tick when elapse() is called, so that tests move time themselves.
enum class TimerMode { Real, Manual };

// A 时钟 control: a period in milliseconds, 0 meaning stopped. Writing a negative
// period stores 0, writing the stored one does nothing, writing another restarts
// the count so that the first period ends that long after the write.
class TimerControl final : public QObject {
    Q_OBJECT
public:
    TimerControl(int period, TimerMode mode, QObject* parent = nullptr);

    int period() const { return period_; }
    void setPeriod(int milliseconds);

    // Ends one period now, as if it had run out; false (and nothing raised) while
    // the timer is stopped.
    bool elapse();

    // Stops for good, as when the window goes; the stored period stays readable.
    void halt();

    const QTimer& clock() const { return timer_; }

signals:
    void elapsed();

private:
    QTimer timer_;
    TimerMode mode_;
    int period_ = 0;
    bool halted_ = false;
};

}  // namespace lz::ui::qt
