#pragma once

#include <QObject>
#include <QTimer>

namespace lz::ui::qt {

// Real timers tick on the wall clock; manual ones only keep their period and
// tick when elapse() is called, so that tests move time themselves.
enum class TimerMode { Real, Manual };

// The Qt side of a 时钟 control: started anew with a period or stopped. The
// rules for period writes are the window's (RegisteredWindow).
class TimerControl final : public QObject {
    Q_OBJECT
public:
    explicit TimerControl(TimerMode mode, QObject* parent = nullptr);

    // Starts anew: the first period ends `milliseconds` from now.
    void start(int milliseconds);
    void stop();
    // The period while running, 0 while stopped.
    int running() const { return running_; }

    // Ends one period now, as if it had run out; false (and nothing raised) while
    // the timer is stopped.
    bool elapse();

    const QTimer& clock() const { return timer_; }

signals:
    void elapsed();

private:
    QTimer timer_;
    TimerMode mode_;
    int running_ = 0;
};

}  // namespace lz::ui::qt
