// The moment the user is told is the moment of the action: a click in the
// other mode, a restart, a change of action or a sleep never leave the
// program acting at another moment or naming another action than it told.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "gbk.h"
#include "program_session.h"
#include "ui/model/warning_window_template.h"

namespace lz {
namespace {

using test::gbk;
using test::startAtTime;
using test::statusOf;
using test::UserSession;
using ui::RecordedPowerRequest;

constexpr std::int64_t kSecond = 1000;

std::int64_t now(UserSession& s) { return s.program.system().now(); }

// What the warning of `timer` says now, wherever it shows: the desktop's
// notification, or the program's own warning window.
Text warningBody(UserSession& s, const char* timer) {
    if (const ui::WarningNotice* notice = s.program.system().shownWarning(timer))
        return notice->body;
    if (ui::MemoryWindow* window = s.windows().window(ui::kWarningWindowName))
        return window->text("标签1");
    return "(none)";
}

struct MomentCase {
    const char* name;
    DateTime start;
    bool notificationButtons;
    // What the user does; it may let time pass, never up to the action.
    std::function<void(UserSession&)> steps;
    std::int64_t actsAtMs;  // virtual ms from the start of the program
    int action;
    const char* timer;
    const char* lastWarning;  // what the warning said just before the action
};

void startCountdownFor(UserSession& s, const char* amount, int unitItem) {
    if (s.main().checked("单选框1") == 0) {
        ASSERT_TRUE(s.main().click("单选框1"));
    }
    startCountdown(s, amount, unitItem);
}

TEST(TheMomentTold, IsTheMomentKept) {
    const DateTime evening = makeDateTime(2013, 10, 24, 20, 45, 59);
    const DateTime afternoon = makeDateTime(2013, 10, 24, 15, 46, 45);
    const auto pickStandbyWhileWarned = [](UserSession& s) {
        startCountdownFor(s, "60", test::kSecondsItem);  // told: 将于 15:47:45
        s.program.advance(5500);
        ASSERT_EQ(warningBody(s, "时钟2"), gbk("将于 15:47:45 关机"));
        ASSERT_TRUE(s.main().select("组合框1", test::kStandbyItem));
        s.advanceSeconds(1);
        EXPECT_EQ(warningBody(s, "时钟2"), gbk("将于 15:47:45 休眠"));
    };
    const MomentCase cases[] = {
        {"a 12 s countdown acts two ticks after its end", evening, true,
         [](UserSession& s) { startCountdownFor(s, "12", test::kSecondsItem); }, 14 * kSecond, 1,
         "时钟2", "将于 20:46:11 关机"},
        {"a 1 s countdown acts two ticks after its end", evening, true,
         [](UserSession& s) { startCountdownFor(s, "1", test::kSecondsItem); }, 3 * kSecond, 1,
         "时钟2", "将于 20:46:00 关机"},
        {"a postponed at-time schedule keeps its moment when a countdown starts", evening, true,
         [](UserSession& s) {
             startAtTime(s, "8", test::kAfternoonItem, "47");
             s.advanceSeconds(5);  // 20:46:04
             ASSERT_TRUE(s.program.system().postponeWarning("时钟3"));
             s.advanceSeconds(1);
             EXPECT_EQ(statusOf(s, Schedule::AtTime).moment, makeDateTime(2013, 10, 24, 20, 57, 0));
             s.advanceSeconds(59);  // 20:47:04
             ASSERT_TRUE(s.main().click("单选框1"));
             startCountdownFor(s, "1", test::kHoursItem);
             EXPECT_EQ(statusOf(s, Schedule::AtTime).moment, makeDateTime(2013, 10, 24, 20, 57, 0));
             EXPECT_EQ(statusOf(s, Schedule::AtTime).postponedSeconds, 600);
         },
         (11 * 60 + 3) * kSecond, 1, "时钟3", "将于 20:57:00 关机"},
        {"a restarted at-time schedule forgets the postponement of the last run", evening, true,
         [](UserSession& s) {
             startAtTime(s, "8", test::kAfternoonItem, "47");
             s.advanceSeconds(5);
             ASSERT_TRUE(s.program.system().postponeWarning("时钟3"));
             ASSERT_TRUE(s.main().click("按钮1"));  // stop at 20:46:04
             ASSERT_TRUE(s.main().type("编辑框4", "48"));
             ASSERT_TRUE(s.main().click("按钮1"));  // start for 20:48:00
             EXPECT_EQ(statusOf(s, Schedule::AtTime).postponedSeconds, 0);
             EXPECT_EQ(statusOf(s, Schedule::AtTime).moment, makeDateTime(2013, 10, 24, 20, 48, 0));
         },
         (2 * 60 + 3) * kSecond, 1, "时钟3", "将于 20:48:00 关机"},
        {"the notification names the action picked while it shows", afternoon, true,
         pickStandbyWhileWarned, 62 * kSecond, 4, "时钟2", "将于 15:47:45 休眠"},
        {"the warning window names the action picked while it shows", afternoon, false,
         pickStandbyWhileWarned, 62 * kSecond, 4, "时钟2", "将于 15:47:45 休眠"},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.name);
        UserSession s(c.start);
        s.windows().setNotificationButtons(c.notificationButtons);
        c.steps(s);
        ASSERT_LT(now(s), c.actsAtMs);
        s.program.advance(c.actsAtMs - 1 - now(s));
        EXPECT_EQ(warningBody(s, c.timer), gbk(c.lastWarning));
        EXPECT_TRUE(s.program.powerRequests().empty()) << "acted before " << c.actsAtMs << " ms";
        s.program.advance(1);
        EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{c.action, true}}));
        EXPECT_EQ(warningBody(s, c.timer), "(none)");
    }
}

// A warning shown before the sleep told a moment the wake has moved: it is
// shown again, telling the new one, even after the user dismissed it.
TEST(TheMomentTold, AWarningShownBeforeASleepIsShownAgainOnWaking) {
    for (const bool dismissed : {false, true}) {
        SCOPED_TRACE(dismissed ? "dismissed before the sleep" : "still shown");
        UserSession s(makeDateTime(2026, 12, 22, 10, 0, 0));
        startCountdownFor(s, "120", test::kSecondsItem);
        s.advanceSeconds(100);  // warned at 61 s of 10:02:00
        ASSERT_EQ(warningBody(s, "时钟2"), gbk("将于 10:02:00 关机"));
        if (dismissed) {
            ASSERT_TRUE(s.program.system().dismissWarning("时钟2"));
        }
        s.program.system().sleep(5 * kSecond);  // wakes at 10:01:45, 15 s before the moment
        EXPECT_EQ(warningBody(s, "时钟2"), gbk("将于 10:02:45 关机"));
        EXPECT_EQ(statusOf(s, Schedule::Countdown).moment, makeDateTime(2026, 12, 22, 10, 2, 45));
        EXPECT_EQ(statusOf(s, Schedule::Countdown).warning, WarningStage::Early);
    }
}

}  // namespace
}  // namespace lz
