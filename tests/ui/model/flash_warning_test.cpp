/*
 * Clicks 选择框2 three times: a click that ticks it adds one warning box, the click that clears it
 * adds none, and the warning leaves the tick in place.
 */
#include <gtest/gtest.h>

#include "program_session.h"

namespace lz::test {
namespace {

TEST_F(ProgramTest, TickingTheFlashOptionWarnsEachTimeAndStaysTicked) {
    const ui::ShownMessage warning{gbk("您的系统不支持，此项功能未完成"), 48, gbk("警告")};

    ASSERT_TRUE(main().click("选择框2"));
    ASSERT_EQ(windows().messages().size(), 1u);
    EXPECT_EQ(windows().messages()[0], warning);
    EXPECT_EQ(main().checked("选择框2"), 1);

    ASSERT_TRUE(main().click("选择框2"));  // cleared: nothing to say
    EXPECT_EQ(main().checked("选择框2"), 0);
    EXPECT_EQ(windows().messages().size(), 1u);

    // A handler that warned only the first time would fail here.
    ASSERT_TRUE(main().click("选择框2"));
    ASSERT_EQ(windows().messages().size(), 2u);
    EXPECT_EQ(windows().messages()[1], warning);
    EXPECT_EQ(main().checked("选择框2"), 1);
}

}  // namespace
}  // namespace lz::test
