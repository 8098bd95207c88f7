// A schedule started with 按钮1 and driven by its timer's ticks, through the
// Qt widgets.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "qt_program.h"
#include "ui/qt/ticking_box.h"

namespace lz::ui::qt::test {
namespace {

// Leaves 编辑框2 as the window starts with it, which the first test shows to be one second.
void startSecondsCountdown(QtProgram& p) {
    p.mainControl<QComboBox>("组合框2")->setCurrentIndex(2);  // 秒后
    QTest::mouseClick(p.mainControl<QPushButton>("按钮1"), Qt::LeftButton);
}

// The first tick shows 1 second left, the second shows 0, and the third makes the power request
// and stops the timer.
TEST(ScheduleFlow, OneSecondCountdownShowsTheRemainingTimeAfterTheFirstTick) {
    QtProgram p;
    startSecondsCountdown(p);
    EXPECT_EQ(p.mainControl<QPushButton>("按钮1")->text(), u"停止定时器(&D)");
    EXPECT_EQ(p.main().period("时钟2"), 1000);
    // Starting the schedule does not touch the text; it changes with the first tick.
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"定时器已停止");

    ASSERT_TRUE(elapseTimer(p.main(), "时钟2"));
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"剩余时间:0小时0分1秒");
    EXPECT_TRUE(p.powerCalls().empty());

    elapseTimer(p.main(), "时钟2");
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"剩余时间:0小时0分0秒");
    EXPECT_TRUE(p.powerCalls().empty());
    elapseTimer(p.main(), "时钟2");
    EXPECT_EQ(p.powerCalls(), (std::vector<PowerCall>{{1, true}}));
    EXPECT_EQ(p.main().period("时钟2"), 0);
}

TEST(ScheduleFlow, SecondClickStopsTheCountdown) {
    QtProgram p;
    startSecondsCountdown(p);
    QTest::mouseClick(p.mainControl<QPushButton>("按钮1"), Qt::LeftButton);
    EXPECT_EQ(p.main().period("时钟2"), 0);
    // A stopped timer has no period to end, so elapseTimer() reports false and nothing ticks.
    EXPECT_FALSE(elapseTimer(p.main(), "时钟2"));
    EXPECT_EQ(p.mainControl<QPushButton>("按钮1")->text(), u"启动定时器(&E)");
}

}  // namespace
}  // namespace lz::ui::qt::test
