#include <gtest/gtest.h>

#include "program_session.h"

namespace lz::test {
namespace {

// 编辑框2 takes at most three typed bytes of GBK text; the amount rule then
// corrects what it does not accept.
TEST_F(ProgramTest, AmountBoxLimitsTypingToThreeBytes) {
    struct Case {
        const char* typed;  // UTF-8
        bool accepted;
        const char* shown;  // UTF-8, after the range rule
    };
    const Case cases[] = {
        {"7", true, "7"},     {"999", true, "999"},
        {"1000", false, "1"}, {"１２", false, "1"},  // two full-width digits: four bytes
        {"1２", true, "1２"},                        // one ASCII and one two-byte character: three
        {"12中", false, "1"},                        // two ASCII and one two-byte character: four
        {"中", true, "1"},                           // two bytes, no number: the rule writes "1"
        {"", true, "1"},
    };
    for (const Case& c : cases) {
        ui::MemoryWindow& w = main();
        ASSERT_TRUE(w.type("编辑框2", "1"));
        const int changesBefore = w.contentChangedCount("编辑框2");
        EXPECT_EQ(w.type("编辑框2", gbk(c.typed)), c.accepted) << c.typed;
        EXPECT_EQ(w.text("编辑框2"), gbk(c.shown)) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(w.contentChangedCount("编辑框2"), changesBefore) << c.typed;
        }
    }
}

TEST_F(ProgramTest, AmountWrittenByTheProgramIsShownInFull) {
    ASSERT_TRUE(main().type("编辑框2", "999"));
    ASSERT_TRUE(main().pressArrow("调节器1", +1));
    EXPECT_EQ(main().text("编辑框2"), "1000");
    ASSERT_TRUE(main().pressArrow("调节器1", +1));
    EXPECT_EQ(main().text("编辑框2"), "1001");
}

TEST_F(ProgramTest, HourAndMinuteBoxesHaveNoTypingLimitOfTheirOwn) {
    ASSERT_TRUE(main().click("单选框2"));
    EXPECT_TRUE(main().type("编辑框3", "0011"));
    EXPECT_EQ(main().text("编辑框3"), "0011");
    EXPECT_TRUE(main().type("编辑框4", "00045"));
    EXPECT_EQ(main().text("编辑框4"), "00045");
}

}  // namespace
}  // namespace lz::test

namespace lz::test {
namespace {

// A box that the rule refills or corrects holds its new text selected, so that
// the next keys replace it; text the rule accepts stays as typed, unselected.
TEST_F(ProgramTest, TheRefilledTextIsSelectedSoThatTypingReplacesIt) {
    struct Case {
        const char* box;
        const char* mode;   // the radio button whose boxes take input
        const char* start;  // typed first, accepted as it is
        const char* keys;   // after End and Backspace, which empties the box
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {"编辑框2", "单选框1", "1", "30", "30"},  // refilled "1", replaced by "3", then "0"
        {"编辑框2", "单选框1", "5", "7",  "7"},
        {"编辑框3", "单选框2", "1", "9",  "9"},   // the hour, refilled "1"
    };
    // clang-format on
    ui::MemoryWindow& w = main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_TRUE(w.click(c.mode));
        ASSERT_TRUE(w.type(c.box, c.start));
        EXPECT_FALSE(w.isTextSelected(c.box));
        ASSERT_TRUE(w.type(c.box, ""));  // Backspace over the last digit
        EXPECT_TRUE(w.isTextSelected(c.box));
        ASSERT_TRUE(w.typeKeys(c.box, c.keys));
        EXPECT_EQ(w.text(c.box), c.shown);
        EXPECT_FALSE(w.isTextSelected(c.box));
    }
    // A minute typed above 59 is corrected to 59, selected; the next key
    // starts a new minute.
    ASSERT_TRUE(w.click("单选框2"));
    ASSERT_TRUE(w.type("编辑框4", ""));
    EXPECT_FALSE(w.isTextSelected("编辑框4"));  // an empty minute is no correction
    ASSERT_TRUE(w.typeKeys("编辑框4", "75"));
    EXPECT_EQ(w.text("编辑框4"), "59");
    EXPECT_TRUE(w.isTextSelected("编辑框4"));
    ASSERT_TRUE(w.typeKeys("编辑框4", "26"));
    EXPECT_EQ(w.text("编辑框4"), "26");
}

}  // namespace
}  // namespace lz::test
