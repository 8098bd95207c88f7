// Sleep and wake on the virtual clock: no tick comes while the machine sleeps,
// and on waking each running schedule takes its remaining time from the wall
// clock; a moment that passed meanwhile is warned of first, 60 s ahead.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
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

const DateTime kTenAm = makeDateTime(2026, 12, 22, 10, 0, 0);
constexpr std::int64_t kSecond = 1000;

std::int64_t now(UserSession& s) { return s.program.system().now(); }

// Runs until just before `atMs` (virtual ms since the start click, sleep
// included), checks that nothing was asked yet, then that the action comes
// exactly then.
void expectActionAt(UserSession& s, std::int64_t atMs) {
    ASSERT_LT(now(s), atMs);
    s.program.advance(atMs - 1 - now(s));
    EXPECT_TRUE(s.program.powerRequests().empty()) << "acted before " << atMs << " ms";
    s.program.advance(1);
    EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{1, true}}))
        << "at " << atMs << " ms";
}

struct SleepCase {
    const char* name;
    bool atTime;         // else a countdown of `amount` seconds
    const char* amount;  // countdown seconds
    const char* hour;    // at-time, in the morning
    const char* minute;
    std::int64_t sleepAt;   // ms after the start click
    std::int64_t sleepFor;  // ms
    std::int64_t actsAt;    // ms after the start click
    bool warnedOnWaking;
};

// A schedule acts at its wall-clock moment (start + T + 2 s, as the ticks
// would bring it without the sleep) when that is still 60 s or more after the
// wake; else 62 s after the wake, warned of at once: the tick a second after
// the wake shows 60 s left, the one after 0 s, and the next acts.
TEST(SleepAndWake, EachScheduleTakesItsRemainingTimeFromTheWallClock) {
    const SleepCase cases[] = {
        {"countdown, moment still ahead", false, "600", "", "", 100 * kSecond, 200 * kSecond,
         602 * kSecond, false},
        {"countdown, exactly 60 s left", false, "600", "", "", 100 * kSecond, 440 * kSecond,
         602 * kSecond, true},
        {"countdown, under 60 s left", false, "120", "", "", 10 * kSecond, 80 * kSecond,
         (90 + 62) * kSecond, true},
        {"countdown, moment passed asleep", false, "120", "", "", 10 * kSecond, 3600 * kSecond,
         (3610 + 62) * kSecond, true},
        {"countdown, asleep within the warning", false, "120", "", "", 100 * kSecond, 5 * kSecond,
         (105 + 62) * kSecond, true},
        {"countdown, a wake without sleep", false, "100", "", "", 30 * kSecond, 0, 102 * kSecond,
         false},
        {"at-time, moment still ahead", true, "", "10", "30", 300 * kSecond, 600 * kSecond,
         1802 * kSecond, false},
        {"at-time, moment passed asleep", true, "", "10", "30", 300 * kSecond, 7200 * kSecond,
         (7500 + 62) * kSecond, true},
        {"at-time, sleep in the middle of a second", true, "", "10", "30", 300 * kSecond + 400,
         600 * kSecond, 1802 * kSecond, false},
    };
    for (const SleepCase& c : cases) {
        SCOPED_TRACE(c.name);
        UserSession s(kTenAm);
        const char* timer = c.atTime ? "时钟3" : "时钟2";
        if (c.atTime)
            startAtTime(s, c.hour, test::kMorningItem, c.minute);
        else
            startCountdown(s, c.amount, test::kSecondsItem);
        s.program.advance(c.sleepAt);
        s.program.system().sleep(c.sleepFor);
        EXPECT_TRUE(s.program.powerRequests().empty()) << "acted on waking";
        EXPECT_EQ(s.program.system().shownWarning(timer) != nullptr, c.warnedOnWaking);
        expectActionAt(s, c.actsAt);
    }
}

// The tick counts on from the wall clock: the first text after the wake is the
// one the schedule would have shown then without the sleep, and the clock box
// shows the time of the wake at the next tick.
TEST(SleepAndWake, TheFirstTickAfterTheWakeShowsTheWallClocksRemainingTime) {
    UserSession s(kTenAm);
    startCountdown(s, "600", test::kSecondsItem);
    s.advanceSeconds(100);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时8分21秒"));
    s.program.system().sleep(200 * kSecond);
    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时5分0秒"));
    EXPECT_EQ(s.main().text("编辑框6"), formatDateTime(makeDateTime(2026, 12, 22, 10, 5, 1)));
}

// The warning on waking gives the full 60 s: 取消 then stops the schedule,
// which never acts.
TEST(SleepAndWake, CancelOnTheWarningAfterTheWakeStopsTheSchedule) {
    UserSession s(kTenAm);
    startAtTime(s, "10", test::kMorningItem, "30");
    s.advanceSeconds(60);
    s.program.system().sleep(3600 * kSecond);
    ASSERT_NE(s.program.system().shownWarning("时钟3"), nullptr);
    s.advanceSeconds(59);
    EXPECT_TRUE(s.program.powerRequests().empty());
    ASSERT_TRUE(s.program.system().cancelWarning("时钟3"));
    EXPECT_EQ(s.main().period("时钟3"), 0);
    EXPECT_EQ(s.main().text("编辑框1"), gbk("定时器已停止"));
    s.advanceSeconds(600);
    EXPECT_TRUE(s.program.powerRequests().empty());
}

// Both modes running: each from its own start; a stopped or fired mode stays
// as it is.
TEST(SleepAndWake, BothModesEachFromTheirOwnStartAndStoppedOnesStayStopped) {
    UserSession s(kTenAm);
    startCountdown(s, "60", test::kMinutesItem);  // due at 11:00:02
    s.advanceSeconds(60);
    startAtTime(s, "10", test::kMorningItem, "20");  // due at 10:20:02
    s.advanceSeconds(60);
    s.program.system().sleep(1800 * kSecond);  // wakes at 10:32:00
    EXPECT_NE(s.program.system().shownWarning("时钟3"), nullptr);
    EXPECT_EQ(s.program.system().shownWarning("时钟2"), nullptr);
    expectActionAt(s, (1920 + 62) * kSecond);
    EXPECT_EQ(s.main().period("时钟3"), 0);
    EXPECT_NE(s.main().period("时钟2"), 0);

    // The fired at-time mode does not come back on a second wake; the
    // countdown keeps its moment of 11:00:02 across it.
    s.program.system().sleep(10 * kSecond);
    EXPECT_EQ(s.main().period("时钟3"), 0);
    EXPECT_EQ(s.program.system().shownWarning("时钟3"), nullptr);
    s.program.advance(3602 * kSecond - 1 - now(s));
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
    s.program.advance(1);
    EXPECT_EQ(s.program.powerRequests().size(), 2u);
}

TEST(SleepAndWake, AStoppedScheduleStaysStoppedOnWaking) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    s.advanceSeconds(5);
    ASSERT_TRUE(s.main().click("按钮1"));
    s.program.system().sleep(3600 * kSecond);
    EXPECT_EQ(s.main().period("时钟2"), 0);
    EXPECT_EQ(s.program.system().shownWarning("时钟2"), nullptr);
    EXPECT_EQ(s.main().text("编辑框1"), gbk("定时器已停止"));
    s.advanceSeconds(600);
    EXPECT_TRUE(s.program.powerRequests().empty());
}

}  // namespace
}  // namespace lz
