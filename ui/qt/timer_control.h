#pragma once

#include <QObject>
#include <QTimer>

namespace lz::ui::qt {

// The Qt side of a 时钟 control: started anew with a period or stopped, it
// raises elapsed() at the end of each period. The rules for period writes are
// the window's (RegisteredWindow); where the timers come from is the desktop's
// (QtDesktop), so that tests can run them on a clock of their own.
class TimerControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts anew: the first period ends `milliseconds` from now.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    // The period while running, 0 while stopped.
    virtual int running() const = 0;
    // Milliseconds to the end of the running period; -1 where it is not known.
    virtual int remaining() const { return -1; }

signals:
    void elapsed();
};

// The program's timers: a precise QTimer on the wall clock.
class PreciseTimer final : public TimerControl {
    Q_OBJECT
public:
    explicit PreciseTimer(QObject* parent = nullptr);

    void start(int milliseconds) override;
    void stop() override;
    int running() const override { return running_; }
    int remaining() const override { return running_ > 0 ? timer_.remainingTime() : -1; }

    const QTimer& clock() const { return timer_; }

private:
    QTimer timer_;
    int running_ = 0;
};

}  // namespace lz::ui::qt
