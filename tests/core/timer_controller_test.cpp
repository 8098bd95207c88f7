// The schedules as a user runs them: type, pick, click, and let virtual time pass.
#include <gtest/gtest.h>

#include <vector>

#include "core/conversions.h"
#include "gbk.h"
#include "program_session.h"

namespace lz {
namespace {

using test::gbk;
using test::remaining;
using test::startAtTime;
using test::UserSession;
using ui::RecordedPowerRequest;

// Runs countdown and at-time schedules through the main window's controls and checks the
// remaining-time text, the timer periods and the recorded power requests. A start click fixes the
// total T, and the timer then ticks once a second from that click. The first tick shows T, the one
// at T + 1 s shows 0, and the one at T + 2 s asks for the action and stops its timer. Both modes
// write to the same text box but tick on timers of their own, 时钟2 for the countdown and 时钟3 for
// at-time.
const DateTime kTenAm = makeDateTime(2026, 12, 22, 10, 0, 0);

TEST(Countdown, OneSecondShowsTwoTextsAndFiresWithTheActionChosenAtThatMoment) {
    UserSession s(kTenAm);
    startCountdown(s, "1", test::kSecondsItem);
    EXPECT_EQ(s.main().text("按钮1"), gbk("停止定时器(&D)"));
    // The start click leaves the old text in place; the first remaining time appears with the
    // first tick, a second later.
    EXPECT_EQ(s.main().text("编辑框1"), gbk("定时器已停止"));

    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分1秒"));
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分0秒"));

    // Chosen after the tick that shows 0 and before the one that acts, so the request carries 5
    // only if the box is read at the firing itself.
    ASSERT_TRUE(s.main().select("组合框1", test::kHibernateItem));
    s.program.advance(999);
    EXPECT_TRUE(s.program.powerRequests().empty());
    // Taken just before the firing tick, so that a write during that tick shows up in the count.
    const int writesBefore = s.main().contentChangedCount("编辑框1");
    s.program.advance(1);
    EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{5, true}}));

    // The firing tick stops the timer and writes nothing.
    EXPECT_EQ(s.main().period("时钟2"), 0);
    EXPECT_EQ(s.main().contentChangedCount("编辑框1"), writesBefore);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分0秒"));
    // The caption still offers to stop although the timer is off, so it doesn't tell whether the
    // schedule runs; the period does.
    EXPECT_EQ(s.main().text("按钮1"), gbk("停止定时器(&D)"));
    s.advanceSeconds(10);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
}

TEST(Countdown, OneMinuteFiresAtSixtyTwoSeconds) {
    UserSession s(kTenAm);
    startCountdown(s, "1", test::kMinutesItem);
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时1分0秒"));
    s.advanceSeconds(60);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分0秒"));
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.advanceSeconds(1);
    EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{1, true}}));
}

TEST(Countdown, StopShowsStoppedAndARestartCountsFromZero) {
    UserSession s(kTenAm);
    startCountdown(s, "10", test::kSecondsItem);
    s.advanceSeconds(5);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分6秒"));

    ASSERT_TRUE(s.main().click("按钮1"));
    EXPECT_EQ(s.main().text("编辑框1"), gbk("定时器已停止"));
    EXPECT_EQ(s.main().text("按钮1"), gbk("启动定时器(&E)"));
    // Long enough to pass the 12 s at which the stopped countdown would have acted.
    s.advanceSeconds(30);
    EXPECT_EQ(s.main().text("编辑框1"), gbk("定时器已停止"));
    EXPECT_TRUE(s.program.powerRequests().empty());

    ASSERT_TRUE(s.main().click("按钮1"));
    s.advanceSeconds(1);
    // The full 10 s again, not the 6 s left at the stop: the second click starts a new count.
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分10秒"));
    s.advanceSeconds(10);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分0秒"));
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.advanceSeconds(1);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
}

TEST(Countdown, ChangedInputsCountOnlyFromTheNextClick) {
    UserSession s(kTenAm);
    startCountdown(s, "2", test::kSecondsItem);
    ASSERT_TRUE(s.main().type("编辑框2", "9"));
    ASSERT_TRUE(s.main().select("组合框2", test::kHoursItem));
    // The action comes at 2 + 2 s, from the inputs as they were at the click; nine hours would
    // still be far from over.
    s.advanceSeconds(4);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
}

TEST(Countdown, AHugeAmountRunsAsLongAsTheLongestCountdown) {
    UserSession s(kTenAm);
    // The total is held at 2147483647 s, the largest signed 32-bit value: 596523 * 3600 + 14 * 60
    // + 7. An overflow to a negative total could make it act at once.
    startCountdown(s, "9e9", test::kHoursItem);
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("596523小时14分7秒"));
    s.advanceSeconds(5);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("596523小时14分2秒"));
    EXPECT_TRUE(s.program.powerRequests().empty());
}

TEST(AtTime, ATimeLaterTodayFiresTwoSecondsAfterIt) {
    UserSession s(kTenAm);
    startAtTime(s, "10", test::kMorningItem, "30");
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时30分0秒"));
    s.advanceSeconds(1800);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分0秒"));
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.advanceSeconds(1);
    EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{1, true}}));
    EXPECT_EQ(s.main().period("时钟3"), 0);
}

TEST(AtTime, TheCurrentSecondShowsZeroOnceAndFiresAtTheSecondTick) {
    UserSession s(kTenAm);
    // A target equal to the current second counts as now, with T = 0, and not as the same time
    // tomorrow.
    startAtTime(s, "10", test::kMorningItem, "0");
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分0秒"));
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.advanceSeconds(1);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
}

TEST(AtTime, ATimeThatHasPassedTodayAimsAtTomorrow) {
    UserSession s(makeDateTime(2026, 12, 22, 23, 0, 0));
    // From 23:00 to 01:00 the next day is two hours, so T = 7200 and the action comes at 7202 s.
    startAtTime(s, "1", test::kMorningItem, "0");
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("2小时0分0秒"));
    s.advanceSeconds(7200);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分0秒"));
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.advanceSeconds(1);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
}

TEST(AtTime, TwelveInTheAfternoonIsTheComingMidnight) {
    UserSession s(kTenAm);
    // Afternoon 12 is taken as 24:00, 14 hours after 10:00, and not as noon, which would be two
    // hours ahead.
    startAtTime(s, "12", test::kAfternoonItem, "0");
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("14小时0分0秒"));
}

// A click in countdown mode reads the countdown's inputs only: the running
// at-time schedule keeps its moment and its ticks.
TEST(AtTime, ACountdownClickLeavesTheRunningScheduleItsMoment) {
    UserSession s(kTenAm);
    startAtTime(s, "10", test::kMorningItem, "1");  // 60 s ahead
    s.advanceSeconds(30);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分31秒"));

    // At 10:00:30, with 10:00 in the at-time fields: a fresh reading of them
    // would aim at 10:00 tomorrow.
    s.program.advance(200);
    ASSERT_TRUE(s.main().type("编辑框4", "0"));
    ASSERT_TRUE(s.main().click("单选框1"));
    ASSERT_TRUE(s.main().click("按钮1"));
    s.program.advance(31000 - 200);  // 10:01:01, the second tick after the moment is at 62 s
    EXPECT_TRUE(s.program.powerRequests().empty());
    EXPECT_EQ(s.main().period("时钟3"), 1000);
    s.advanceSeconds(1);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
    EXPECT_EQ(s.main().period("时钟3"), 0);
    // The countdown started by the click keeps ticking after the at-time schedule has acted.
    EXPECT_EQ(s.main().period("时钟2"), 1000);
}

TEST(BothModes, RunSideBySideAndFireEachOnItsOwn) {
    UserSession s(kTenAm);
    ASSERT_TRUE(s.main().select("组合框1", test::kStandbyItem));
    startCountdown(s, "5", test::kSecondsItem);
    // Half a second apart, the two timers never tick at the same instant, so it is clear which of
    // them wrote the text last.
    s.program.advance(500);
    startAtTime(s, "10", test::kMorningItem, "1");  // 60 s ahead

    s.program.advance(500);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分5秒"));
    s.program.advance(500);
    // The at-time tick at 1.5 s has replaced the countdown's text from 1 s; the box shows
    // whichever schedule ticked last.
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时1分0秒"));
    EXPECT_EQ(s.main().period("时钟2"), 1000);
    EXPECT_EQ(s.main().period("时钟3"), 1000);

    s.program.advance(6000);  // 7 s after the countdown's start
    EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{4, true}}));
    EXPECT_EQ(s.main().period("时钟2"), 0);
    EXPECT_EQ(s.main().period("时钟3"), 1000);

    // Both schedules share this one choice and read it when they act: the countdown got 4 at 7 s,
    // the at-time schedule gets 1 at 0.5 + 62 s.
    ASSERT_TRUE(s.main().select("组合框1", test::kShutDownItem));
    s.advanceSeconds(55);  // 62.5 s after the countdown's start
    EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{4, true}, {1, true}}));
    EXPECT_EQ(s.main().period("时钟3"), 0);
}

TEST(Schedule, AClickAfterFiringStartsTheModeAgain) {
    UserSession s(kTenAm);
    startCountdown(s, "1", test::kSecondsItem);
    s.advanceSeconds(3);
    ASSERT_EQ(s.program.powerRequests().size(), 1u);
    // This click starts instead of stopping, although the caption was left at stop: the timer is
    // off. The amount is still in its field, so the second action follows 1 + 2 s later.
    ASSERT_TRUE(s.main().click("按钮1"));
    EXPECT_EQ(s.main().period("时钟2"), 1000);
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分1秒"));
    s.advanceSeconds(2);
    EXPECT_EQ(s.program.powerRequests().size(), 2u);
}

}  // namespace
}  // namespace lz
