#include <gtest/gtest.h>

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

TEST_F(ProgramTest, ClockKeepsRunningWhileHiddenAndWhileTheAboutWindowIsOpen) {
    closeToTray();
    ASSERT_TRUE(chooseFromTray("关于"));
    program.advance(2000);
    EXPECT_EQ(main().text("编辑框6"), gbk("2013年10月24日20时46分1秒"));
}

}  // namespace
}  // namespace lz::test
