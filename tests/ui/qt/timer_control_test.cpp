// The Qt timer behind a 时钟 control, and the period rules on a Qt window.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "qt_program.h"
#include "ui/qt/timer_control.h"

namespace lz::ui::qt::test {
namespace {

TEST(TimerControl, StartsPreciseAndAnewAndStops) {
    TimerControl timer(TimerMode::Real);
    EXPECT_EQ(timer.clock().timerType(), Qt::PreciseTimer);
    timer.start(1000);
    EXPECT_TRUE(timer.clock().isActive());
    EXPECT_EQ(timer.clock().interval(), 1000);
    timer.start(250);
    EXPECT_EQ(timer.clock().interval(), 250);
    EXPECT_EQ(timer.running(), 250);
    timer.stop();
    EXPECT_FALSE(timer.clock().isActive());
    EXPECT_EQ(timer.running(), 0);
}

TEST(TimerControl, ManualTimersNeverStartAQtTimer) {
    TimerControl timer(TimerMode::Manual);
    timer.start(1000);
    EXPECT_EQ(timer.running(), 1000);
    EXPECT_FALSE(timer.clock().isActive());
}

TEST(TimerControl, ElapseRaisesOnePeriodOnlyWhileRunning) {
    TimerControl timer(TimerMode::Manual);
    QSignalSpy elapsed(&timer, &TimerControl::elapsed);
    EXPECT_FALSE(timer.elapse());
    timer.start(1000);
    EXPECT_TRUE(timer.elapse());
    EXPECT_TRUE(timer.elapse());
    timer.stop();
    EXPECT_FALSE(timer.elapse());
    EXPECT_EQ(elapsed.count(), 2);
}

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
        QtProgram p;
        p.main().setPeriod("时钟2", c.initial);
        p.main().setPeriod("时钟2", c.written);
        EXPECT_EQ(p.main().period("时钟2"), c.stored) << c.initial << " -> " << c.written;
        EXPECT_EQ(p.main().elapseTimer("时钟2"), c.running) << c.initial << " -> " << c.written;
    }
}

}  // namespace
}  // namespace lz::ui::qt::test
