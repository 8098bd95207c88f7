// The Qt timer behind a 时钟 control.

#include <gtest/gtest.h>

#include <QSignalSpy>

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

}  // namespace
}  // namespace lz::ui::qt::test
