// The period rules of a 时钟 control on its Qt timer.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ui/qt/timer_control.h"

namespace lz::ui::qt::test {
namespace {

struct PeriodCase {
    int initial;
    int written;
    int stored;
    bool running;
};

TEST(TimerControl, PeriodWritesFollowTheRules) {
    const PeriodCase cases[] = {
        {0, 1000, 1000, true}, {1000, 0, 0, false},  {1000, -5, 0, false},
        {0, -1, 0, false},     {1000, 250, 250, true}, {1000, 1000, 1000, true},
    };
    for (const PeriodCase& c : cases) {
        TimerControl timer(c.initial, TimerMode::Real);
        timer.setPeriod(c.written);
        EXPECT_EQ(timer.period(), c.stored) << c.initial << " -> " << c.written;
        EXPECT_EQ(timer.clock().isActive(), c.running) << c.initial << " -> " << c.written;
        if (c.running) {
            EXPECT_EQ(timer.clock().interval(), c.stored);
        }
        EXPECT_EQ(timer.clock().timerType(), Qt::PreciseTimer);
    }
}

TEST(TimerControl, ManualTimersKeepThePeriodButNeverStartAQtTimer) {
    TimerControl timer(1000, TimerMode::Manual);
    EXPECT_EQ(timer.period(), 1000);
    EXPECT_FALSE(timer.clock().isActive());
}

TEST(TimerControl, ElapseRaisesOnePeriodOnlyWhileRunning) {
    TimerControl timer(0, TimerMode::Manual);
    QSignalSpy elapsed(&timer, &TimerControl::elapsed);
    EXPECT_FALSE(timer.elapse());
    timer.setPeriod(1000);
    EXPECT_TRUE(timer.elapse());
    EXPECT_TRUE(timer.elapse());
    EXPECT_EQ(elapsed.count(), 2);
}

// A window that goes stops its timers for good: a late write cannot restart
// a schedule of a destroyed window.
TEST(TimerControl, HaltedTimerStaysStopped) {
    TimerControl timer(1000, TimerMode::Real);
    QSignalSpy elapsed(&timer, &TimerControl::elapsed);
    timer.halt();
    EXPECT_FALSE(timer.clock().isActive());
    timer.setPeriod(500);
    EXPECT_FALSE(timer.clock().isActive());
    EXPECT_FALSE(timer.elapse());
    EXPECT_EQ(elapsed.count(), 0);
}

}  // namespace
}  // namespace lz::ui::qt::test
