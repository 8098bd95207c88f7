// The range rules and spinners of the three numeric boxes, typed and pressed
// as a user would.
#include <gtest/gtest.h>

#include <string>

#include "core/conversions.h"
#include "gbk.h"
#include "program_session.h"

namespace lz {
namespace {

using test::gbk;
using test::UserSession;

const DateTime kTenAm = makeDateTime(2026, 12, 22, 10, 0, 0);

// The hour and minute boxes take input only in at-time mode.
void enableBox(UserSession& s, const char* box) {
    // 编辑框2 is usable from the start, so it needs no click. A failed ASSERT here leaves only this
    // helper, and the calling test carries on.
    if (std::string(box) != "编辑框2") {
        ASSERT_TRUE(s.main().click("单选框2"));
    }
}

struct TypedRow {
    const char* box;
    const char* typed;
    const char* shown;
};

// A text is replaced only when the number read from it is out of range; otherwise it keeps its
// spelling, as 1e2 does. Text without a number counts as 0, which 编辑框2 corrects to 1 but 编辑框4
// accepts, so "abc" stays there. In 编辑框3, 12.9 passes although the limit is 12, while full-width
// １３ is read as 13 and corrected.
TEST(RangeRules, CorrectATypedTextAtOnceOrLeaveIt) {
    const TypedRow rows[] = {
        {"编辑框2", "", "1"},        {"编辑框2", "0", "1"},     {"编辑框2", "-", "1"},
        {"编辑框2", "abc", "1"},     {"编辑框2", "1.5", "1.5"}, {"编辑框2", "2x", "2x"},
        {"编辑框2", "1e2", "1e2"},   {"编辑框2", "５", "５"},   {"编辑框3", "", "1"},
        {"编辑框3", "13", "12"},     {"编辑框3", "0", "1"},     {"编辑框3", "-3", "1"},
        {"编辑框3", "12.9", "12.9"}, {"编辑框3", "1e1", "1e1"}, {"编辑框3", "１３", "12"},
        {"编辑框4", "60", "59"},     {"编辑框4", "-1", "0"},    {"编辑框4", "abc", "abc"},
        {"编辑框4", "", ""},         {"编辑框4", "59", "59"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.box) + " '" + row.typed + "'");
        // A new session for each row keeps the mode and texts of the previous row out of this one.
        UserSession s(kTenAm);
        enableBox(s, row.box);
        ASSERT_TRUE(s.main().type(row.box, gbk(row.typed)));
        EXPECT_EQ(s.main().text(row.box), gbk(row.shown));
    }
}

struct StepRow {
    const char* box;
    const char* spinner;
    const char* before;
    int direction;
    const char* after;
    int contentChanges;  // raised by the press, cascade included
};

// 编辑框2 keeps its fraction when stepped, 1.5 to 2.5, but 编辑框3 steps from the whole part, 5.7 to 6.
// At the upper limit 编辑框3 is not written at all, while 编辑框4 gets its 59 once more, which raises a
// change.
TEST(Spinners, StepByOneAndLetTheRuleCorrectTheResult) {
    const StepRow rows[] = {
        {"编辑框2", "调节器1", "1.5", +1, "2.5", 1},
        {"编辑框2", "调节器1", "999", +1, "1000", 1},
        {"编辑框2", "调节器1", "2", -1, "1", 1},
        {"编辑框2", "调节器1", "1", -1, "1", 0},
        {"编辑框2", "调节器1", "1.5", -1, "1", 2},  // 0.5, then the rule's 1
        {"编辑框2", "调节器1", "1e2", -1, "99", 1},
        {"编辑框2", "调节器1", "3e9", +1, "1", 2},  // 3000000001 wraps below 1
        {"编辑框3", "调节器2", "11", +1, "12", 1},
        {"编辑框3", "调节器2", "12", +1, "12", 0},
        {"编辑框3", "调节器2", "2", -1, "1", 1},
        {"编辑框3", "调节器2", "1", -1, "1", 0},
        {"编辑框3", "调节器2", "5.7", +1, "6", 1},
        {"编辑框4", "调节器3", "58", +1, "59", 1},
        {"编辑框4", "调节器3", "59", +1, "59", 1},  // written again
        {"编辑框4", "调节器3", "0", -1, "0", 0},
        {"编辑框4", "调节器3", "", -1, "", 0},
        {"编辑框4", "调节器3", "", +1, "1", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.spinner) + " " + std::to_string(row.direction) + " on '" +
                     row.before + "'");
        UserSession s(kTenAm);
        enableBox(s, row.box);
        ASSERT_TRUE(s.main().type(row.box, row.before));
        // The starting text must survive the range rule, or the press would step from another
        // value than the row names.
        ASSERT_EQ(s.main().text(row.box), row.before);
        // Typing raises changes too, so only the difference from this count belongs to the press.
        const int changesBefore = s.main().contentChangedCount(row.box);
        ASSERT_TRUE(s.main().pressArrow(row.spinner, row.direction));
        EXPECT_EQ(s.main().text(row.box), row.after);
        EXPECT_EQ(s.main().contentChangedCount(row.box) - changesBefore, row.contentChanges);
    }
}

TEST(Spinners, StepAnAmountDownOnlyWhenItStaysClearOfOne) {
    // Longer than the box lets a user type, so the program writes it.
    UserSession s(kTenAm);
    // An amount this close to 1 is treated like 1 and left as it is, though the press itself is
    // accepted; 1.5 in the table above does step, to 0.5, and is then corrected.
    s.main().setText("编辑框2", "1.00000001");
    ASSERT_TRUE(s.main().pressArrow("调节器1", -1));
    EXPECT_EQ(s.main().text("编辑框2"), "1.00000001");
    // One more leaves room for the step, and the eighth decimal must come through the subtraction
    // and the conversion back to text.
    s.main().setText("编辑框2", "2.00000001");
    ASSERT_TRUE(s.main().pressArrow("调节器1", -1));
    EXPECT_EQ(s.main().text("编辑框2"), "1.00000001");
}

// A session starts in countdown mode, so 调节器2 refuses first; after the click on 单选框2 the roles
// swap. The texts expected are the boxes' initial ones.
TEST(Spinners, OfTheOtherModeAreDisabledAndRaiseNothing) {
    UserSession s(kTenAm);
    EXPECT_FALSE(s.main().pressArrow("调节器2", +1));
    EXPECT_EQ(s.main().text("编辑框3"), "1");
    ASSERT_TRUE(s.main().click("单选框2"));
    EXPECT_FALSE(s.main().pressArrow("调节器1", +1));
    EXPECT_EQ(s.main().text("编辑框2"), "1");
}

}  // namespace
}  // namespace lz
