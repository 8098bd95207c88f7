#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "program_session.h"

namespace lz::test {
namespace {

// The program starts at 20:45:59; the clock timer first ends one second later.
TEST_F(ProgramTest, ClockIsEmptyUntilTheFirstSecondHasPassed) {
    program.advance(999);
    EXPECT_EQ(main().text("编辑框6"), "");
    program.advance(1);
    EXPECT_EQ(main().text("编辑框6"), gbk("2013年10月24日20时46分"));
    program.advance(1000);
    EXPECT_EQ(main().text("编辑框6"), gbk("2013年10月24日20时46分1秒"));
}

TEST_F(ProgramTest, TypedClockTextIsReplacedAtTheNextTick) {
    program.advance(1000);
    ASSERT_TRUE(main().type("编辑框6", "abc"));
    EXPECT_EQ(main().text("编辑框6"), "abc");
    program.advance(1000);
    EXPECT_EQ(main().text("编辑框6"), gbk("2013年10月24日20时46分1秒"));
}

// One write per second, no drift: after an hour and one second of ticks the
// clock shows exactly the start plus that time.
TEST_F(ProgramTest, ClockTicksOncePerSecondForAnHour) {
    program.advance(3601 * 1000);
    EXPECT_EQ(main().text("编辑框6"), gbk("2013年10月24日21时46分"));
    EXPECT_EQ(main().contentChangedCount("编辑框6"), 3601);
}

// Hidden in the tray, the clock wakes nobody; shown again, even while the
// about window is open, it tells the time at once and ticks on.
TEST_F(ProgramTest, ClockIsRightWhenTheWindowShowsAgainWhileTheAboutWindowIsOpen) {
    closeToTray();
    ASSERT_TRUE(chooseFromTray("关于"));
    const int writes = main().contentChangedCount("编辑框6");
    program.advance(2000);
    EXPECT_EQ(main().period("时钟1"), 0);
    EXPECT_EQ(main().contentChangedCount("编辑框6"), writes);
    ASSERT_TRUE(main().trayEvent(2));  // double click
    EXPECT_EQ(main().text("编辑框6"), gbk("2013年10月24日20时46分1秒"));
    program.advance(1000);
    EXPECT_EQ(main().text("编辑框6"), gbk("2013年10月24日20时46分2秒"));
    EXPECT_EQ(main().period("时钟1"), 1000);
}

// The moments, in ms from `from` to `to`, at which each of two edit boxes was
// written, stepping the virtual clock one millisecond at a time.
struct Writes {
    std::vector<std::int64_t> clock, countdown;
};
Writes writesBetween(UserSession& s, std::int64_t from, std::int64_t to) {
    Writes w;
    for (std::int64_t t = from + 1; t <= to; ++t) {
        const int clock = s.main().contentChangedCount("编辑框6");
        const int countdown = s.main().contentChangedCount("编辑框1");
        s.program.advance(1);
        if (s.main().contentChangedCount("编辑框6") != clock) w.clock.push_back(t);
        if (s.main().contentChangedCount("编辑框1") != countdown) w.countdown.push_back(t);
    }
    return w;
}

// A started schedule ticks exactly a second after the click, and from then on
// the clock ticks with it, whatever phase the clock had: the window wakes once
// a second, not twice.
TEST_F(ProgramTest, ClockTicksInThePhaseOfAScheduleStartedBetweenItsTicks) {
    struct Case {
        const char* mode;  // the radio button
        void (*setUp)(UserSession&);
    };
    const Case cases[] = {
        {"单选框1",
         [](UserSession& s) {  // 10 秒后
             ASSERT_TRUE(s.main().type("编辑框2", "10"));
             ASSERT_TRUE(s.main().select("组合框2", kSecondsItem));
         }},
        {"单选框2",
         [](UserSession& s) {  // 下午9时0分, about a quarter of an hour on
             ASSERT_TRUE(s.main().type("编辑框3", "9"));
             ASSERT_TRUE(s.main().select("组合框3", kAfternoonItem));
             ASSERT_TRUE(s.main().type("编辑框4", "0"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        UserSession s(makeDateTime(2013, 10, 24, 20, 45, 59));
        ASSERT_TRUE(s.main().click(c.mode));
        c.setUp(s);

        const Writes before = writesBetween(s, 0, 1400);
        EXPECT_EQ(before.clock, (std::vector<std::int64_t>{1000}));
        ASSERT_TRUE(s.main().click("按钮1"));  // at 1400 ms
        const Writes after = writesBetween(s, 1400, 5400);
        const std::vector<std::int64_t> ticks{2400, 3400, 4400, 5400};
        EXPECT_EQ(after.countdown, ticks);
        EXPECT_EQ(after.clock, ticks);
        EXPECT_EQ(s.main().text("编辑框6"), gbk("2013年10月24日20时46分4秒"));
    }
}

// Stopping the schedule leaves the clock in the phase it had.
TEST_F(ProgramTest, ClockKeepsItsPhaseWhenTheScheduleStops) {
    program.advance(1400);
    ASSERT_TRUE(main().type("编辑框2", "10"));
    ASSERT_TRUE(main().select("组合框2", kSecondsItem));
    ASSERT_TRUE(main().click("按钮1"));
    program.advance(1300);  // 2700
    ASSERT_TRUE(main().click("按钮1"));
    const Writes after = writesBetween(*this, 2700, 4700);
    EXPECT_EQ(after.clock, (std::vector<std::int64_t>{3400, 4400}));
    EXPECT_TRUE(after.countdown.empty());
}

}  // namespace
}  // namespace lz::test
