// The Qt timer behind a 时钟 control, and the manual one the tests put in its
// place.

#include <gtest/gtest.h>

#include <memory>

#include <QSignalSpy>

#include "test_desktop.h"
#include "ui/qt/qt_desktop.h"
#include "ui/qt/timer_control.h"

namespace lz::ui::qt::test {
namespace {

TEST(TimerControl, StartsPreciseAndAnewAndStops) {
    PreciseTimer timer;
    EXPECT_EQ(timer.clock().timerType(), Qt::PreciseTimer);
    timer.start(1000);
    EXPECT_TRUE(timer.clock().isActive());
    EXPECT_EQ(timer.clock().interval(), 1000);
    // Starting a running timer replaces its period; no stop is needed in between.
    timer.start(250);
    EXPECT_EQ(timer.clock().interval(), 250);
    EXPECT_EQ(timer.running(), 250);
    timer.stop();
    EXPECT_FALSE(timer.clock().isActive());
    EXPECT_EQ(timer.running(), 0);
}

TEST(TimerControl, TheProgramsDesktopMakesPreciseTimers) {
    // Made without a parent, so the unique_ptr is the sole owner.
    const std::unique_ptr<TimerControl> timer(systemDesktop().makeTimer(nullptr));
    auto* precise = qobject_cast<PreciseTimer*>(timer.get());
    ASSERT_NE(precise, nullptr);
    EXPECT_EQ(precise->clock().timerType(), Qt::PreciseTimer);
    // Making a timer does not start it: its period is 0 until start is called.
    EXPECT_EQ(precise->running(), 0);
}

TEST(TimerControl, ManualTimersNeverStartAQtTimer) {
    TestDesktop desktop(TimerMode::Manual);
    const std::unique_ptr<TimerControl> timer(desktop.makeTimer(nullptr));
    ASSERT_NE(qobject_cast<ManualTimer*>(timer.get()), nullptr);
    timer->start(1000);
    EXPECT_EQ(timer->running(), 1000);
    // A QTimer underneath would tick on the wall clock whenever events are handled, and the test
    // would no longer decide when time passes.
    EXPECT_TRUE(timer->findChildren<QTimer*>().isEmpty());
}

// Ending a period does not stop the timer, so elapse can be called again at once. Of the four
// calls, the two made while stopped raise nothing, which leaves the spy at 2.
TEST(TimerControl, ElapseRaisesOnePeriodOnlyWhileRunning) {
    ManualTimer timer;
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
