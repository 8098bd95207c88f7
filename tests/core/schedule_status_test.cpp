// What the running program reports of its schedules and what it does when
// asked, without the window, to stop or put off one of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/conversions.h"
#include "core/schedule_status.h"
#include "gbk.h"
#include "program_session.h"

namespace lz {

// Checks what the program's handlers report of the two schedules and how they cancel or postpone
// one, on a clock that moves only when a test advances it. A test starts schedules through the
// window, lets time pass and compares a fresh snapshot from statusOf with expected entries, the
// countdown at index 0 and the at-time schedule at index 1. The printing and equality functions
// stand outside the unnamed namespace so that googletest finds them by argument-dependent lookup.
void PrintTo(const ScheduleStatus& s, std::ostream* os) {
    *os << "{schedule " << indexOf(s.schedule) << (s.running ? ", running" : ", stopped")
        << ", action " << s.action << ", moment "
        << ::testing::PrintToString(formatDateTime(s.moment)) << ", " << s.secondsLeft
        << " s left, warning " << static_cast<int>(s.warning) << ", postponed "
        << s.postponedSeconds << " s}";
}

// A field added to ScheduleStatus has to be added here too, or a wrong value in it goes unnoticed.
// The moment is compared exactly, without tolerance.
bool operator==(const ScheduleStatus& a, const ScheduleStatus& b) {
    return a.schedule == b.schedule && a.running == b.running && a.action == b.action &&
           a.moment == b.moment && a.secondsLeft == b.secondsLeft && a.warning == b.warning &&
           a.postponedSeconds == b.postponedSeconds;
}

namespace {

using test::gbk;
using test::startAtTime;
using test::UserSession;
using ui::RecordedPowerRequest;

const DateTime kTenAm = makeDateTime(2026, 12, 22, 10, 0, 0);

DateTime at(int hour, int minute, int second) {
    return makeDateTime(2026, 12, 22, hour, minute, second);
}

// Only the kind is set and the rest keeps its defaults, so a comparison with this also shows that
// nothing is left over from an earlier run.
ScheduleStatus stopped(Schedule schedule) { return {.schedule = schedule}; }

std::vector<ScheduleStatus> statusOf(UserSession& s) {
    return s.program.handlers().scheduleStatus();
}

TEST(ScheduleStatus, OneEntryPerKindInOrderRunningOrNot) {
    UserSession s(kTenAm);
    EXPECT_EQ(statusOf(s), (std::vector{stopped(Schedule::Countdown), stopped(Schedule::AtTime)}));

    startCountdown(s, "90", test::kSecondsItem);
    // Stops in the middle of a second; the whole second 10:00:05 counts, which leaves 90 - 5 = 85
    // s and 60 - 5 = 55 s.
    s.program.advance(5500);
    startAtTime(s, "10", test::kMorningItem, "1");  // at 10:00:05, 55 s ahead: warned at once
    EXPECT_EQ(statusOf(s),
              (std::vector<ScheduleStatus>{
                  {Schedule::Countdown, true, 1, at(10, 1, 30), 85, WarningStage::None, 0},
                  {Schedule::AtTime, true, 1, at(10, 1, 0), 55, WarningStage::Early, 0}}));

    // The action is the one 组合框1 shows at this moment, before any tick.
    ASSERT_TRUE(s.main().select("组合框1", test::kHibernateItem));
    EXPECT_EQ(statusOf(s)[0].action, 5);
    EXPECT_EQ(statusOf(s)[1].action, 5);

    s.advanceSeconds(30);  // 10:00:35
    EXPECT_EQ(statusOf(s)[0].secondsLeft, 55);
    EXPECT_EQ(statusOf(s)[0].warning, WarningStage::Early);
    EXPECT_EQ(statusOf(s)[1].secondsLeft, 25);

    // Past the moment, before the action two ticks later: never below 0.
    s.advanceSeconds(26);  // 10:01:01
    EXPECT_EQ(statusOf(s)[1],
              (ScheduleStatus{Schedule::AtTime, true, 5, at(10, 1, 0), 0, WarningStage::Final, 0}));
    // The at-time schedule started at 5.5 s with 55 s to go and acts two seconds after that, at
    // 62.5 s, which this step just reaches.
    s.advanceSeconds(1);
    EXPECT_EQ(statusOf(s)[1], stopped(Schedule::AtTime));
}

TEST(ScheduleStatus, PostponeMovesTheMomentOfThatScheduleOnly) {
    UserSession s(kTenAm);
    startCountdown(s, "90", test::kSecondsItem);
    // A schedule that isn't running can't be put off, nor a running one by a negative amount. The
    // 95 s below, 50 + 45, show that the refused calls changed nothing.
    EXPECT_FALSE(s.program.handlers().postponeSchedule(Schedule::AtTime, 600));
    EXPECT_FALSE(s.program.handlers().postponeSchedule(Schedule::Countdown, -60));
    s.advanceSeconds(40);  // warned, 50 s left
    ASSERT_NE(s.program.system().shownWarning("时钟2"), nullptr);

    EXPECT_TRUE(s.program.handlers().postponeSchedule(Schedule::Countdown, 45));
    EXPECT_EQ(s.program.system().shownWarning("时钟2"), nullptr);
    EXPECT_EQ(statusOf(s)[0], (ScheduleStatus{Schedule::Countdown, true, 1, at(10, 2, 15), 95,
                                              WarningStage::None, 45}));
    // Postponements add up: 90 + 45 + 600 = 735 s after the start is 10:12:15.
    EXPECT_TRUE(s.program.handlers().postponeSchedule(Schedule::Countdown, 600));
    EXPECT_EQ(statusOf(s)[0].moment, at(10, 12, 15));
    EXPECT_EQ(statusOf(s)[0].postponedSeconds, 645);
    EXPECT_EQ(statusOf(s)[1], stopped(Schedule::AtTime));

    // The action is due at 735 + 2 s, of which 40 s have passed; stopping 1 ms short shows that it
    // doesn't come early.
    s.program.advance((735 + 2) * 1000 - 40000 - 1);
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.program.advance(1);
    EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{1, true}}));
}

TEST(ScheduleStatus, CancelStopsItAsAStopClickDoes) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);  // warned at once
    startAtTime(s, "11", test::kMorningItem, "0");
    EXPECT_TRUE(s.program.handlers().cancelSchedule(Schedule::Countdown));
    EXPECT_EQ(s.main().period("时钟2"), 0);
    EXPECT_EQ(s.main().text("编辑框1"), gbk("定时器已停止"));
    EXPECT_EQ(s.main().text("按钮1"), gbk("启动定时器(&E)"));
    EXPECT_EQ(s.program.system().shownWarning("时钟2"), nullptr);
    EXPECT_EQ(statusOf(s)[0], stopped(Schedule::Countdown));
    EXPECT_TRUE(statusOf(s)[1].running);
    // With the countdown already stopped there is nothing to cancel, and the call says so.
    EXPECT_FALSE(s.program.handlers().cancelSchedule(Schedule::Countdown));

    // Well past the 32 s at which the countdown would have acted, while the at-time schedule still
    // ticks towards 11:00.
    s.advanceSeconds(60);
    EXPECT_TRUE(s.program.powerRequests().empty());
    EXPECT_EQ(s.main().period("时钟3"), 1000);
}

TEST(ScheduleStatus, NothingRunsOnceTheMainWindowIsGone) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    ASSERT_TRUE(s.main().click("按钮2"));
    // The handlers can still be asked after the exit click: both entries are there, and requests
    // are refused.
    EXPECT_EQ(statusOf(s), (std::vector{stopped(Schedule::Countdown), stopped(Schedule::AtTime)}));
    EXPECT_FALSE(s.program.handlers().cancelSchedule(Schedule::Countdown));
    EXPECT_FALSE(s.program.handlers().postponeSchedule(Schedule::Countdown, 600));
}

}  // namespace
}  // namespace lz
