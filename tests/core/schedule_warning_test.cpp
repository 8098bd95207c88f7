// The warning before a schedule acts, on the virtual clock: when it shows, when
// it is replaced and withdrawn, and that 取消 stops the schedule like 按钮1.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "gbk.h"
#include "program_session.h"

namespace lz::ui {

void PrintTo(const WarningRecord& r, std::ostream* os) {
    *os << r.at << " ms " << r.timer;
    if (r.shown) {
        *os << " shows " << ::testing::PrintToString(r.shown->summary) << " "
            << ::testing::PrintToString(r.shown->body);
    } else {
        *os << " withdrawn";
    }
}

}  // namespace lz::ui

namespace lz {
namespace {

using test::gbk;
using test::startAtTime;
using test::UserSession;
using ui::WarningNotice;
using ui::WarningRecord;

const DateTime kTenAm = makeDateTime(2026, 12, 22, 10, 0, 0);

// The warning shown `atMs` after 10:00:00 for a moment `momentSeconds` after
// it: the program, the moment as a clock time, the seconds still to go.
WarningNotice notice(const char* action, int momentSeconds, std::int64_t atMs) {
    const int m = momentSeconds;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", 10 + m / 3600, m / 60 % 60, m % 60);
    return {gbk("岚舟"),
            gbk("将于 " + std::string(clock) + " " + action),
            static_cast<std::int32_t>(m - atMs / 1000),
            gbk("取消"),
            gbk("推迟10分钟"),
            gbk("知道了")};
}

WarningRecord shown(std::int64_t atMs, const char* timer, int momentSeconds,
                    const char* action = "关机") {
    return {atMs, timer, notice(action, momentSeconds, atMs)};
}

WarningRecord withdrawn(std::int64_t atMs, const char* timer) {
    return {atMs, timer, std::nullopt};
}

const std::vector<WarningRecord>& log(UserSession& s) { return s.program.system().warningLog(); }

struct TimingCase {
    const char* amount;
    std::vector<WarningRecord> expected;  // after the whole schedule has run
    std::int64_t firesAtMs;
};

// A countdown of T seconds warns when 编辑框1 shows 60 left, at (T - 59) s,
// again at 10 left, at (T - 9) s, both times telling the moment T s after the
// start, and fires at (T + 2) s.
TEST(ScheduleWarning, ShowsAtSixtyAndTenSecondsAndGoesWhenTheActionComes) {
    const TimingCase cases[] = {
        {"90",
         {shown(31000, "时钟2", 90), shown(81000, "时钟2", 90), withdrawn(92000, "时钟2")},
         92000},
        {"30",
         {shown(0, "时钟2", 30), shown(21000, "时钟2", 30), withdrawn(32000, "时钟2")},
         32000},
        {"60",
         {shown(1000, "时钟2", 60), shown(51000, "时钟2", 60), withdrawn(62000, "时钟2")},
         62000},
        {"59",
         {shown(0, "时钟2", 59), shown(50000, "时钟2", 59), withdrawn(61000, "时钟2")},
         61000},
        {"5", {shown(0, "时钟2", 5), withdrawn(7000, "时钟2")}, 7000},
        {"1", {shown(0, "时钟2", 1), withdrawn(3000, "时钟2")}, 3000},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.amount);
        UserSession s(kTenAm);
        startCountdown(s, c.amount, test::kSecondsItem);
        s.program.advance(c.firesAtMs - 1);
        EXPECT_TRUE(s.program.powerRequests().empty());
        s.program.advance(1);
        EXPECT_EQ(s.program.powerRequests().size(), 1u);
        s.advanceSeconds(120);
        EXPECT_EQ(log(s), c.expected);
        EXPECT_EQ(s.program.system().shownWarning("时钟2"), nullptr);
    }
}

TEST(ScheduleWarning, AnAtTimeTargetOfThisSecondWarnsAtOnce) {
    UserSession s(kTenAm);
    ASSERT_TRUE(s.main().click("单选框2"));
    ASSERT_TRUE(s.main().type("编辑框3", "10"));
    ASSERT_TRUE(s.main().click("按钮1"));
    s.advanceSeconds(2);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
    EXPECT_EQ(log(s), (std::vector{shown(0, "时钟3", 0), withdrawn(2000, "时钟3")}));
}

TEST(ScheduleWarning, NamesTheActionChosenWhenItShows) {
    UserSession s(kTenAm);
    startCountdown(s, "70", test::kSecondsItem);
    ASSERT_TRUE(s.main().select("组合框1", test::kStandbyItem));
    s.advanceSeconds(11);
    ASSERT_NE(s.program.system().shownWarning("时钟2"), nullptr);
    EXPECT_EQ(*s.program.system().shownWarning("时钟2"), notice("休眠", 70, 11000));
}

TEST(ScheduleWarning, AStopClickWithdrawsIt) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    s.advanceSeconds(5);
    ASSERT_TRUE(s.main().click("按钮1"));
    s.advanceSeconds(60);
    EXPECT_EQ(log(s), (std::vector{shown(0, "时钟2", 30), withdrawn(5000, "时钟2")}));
    EXPECT_TRUE(s.program.powerRequests().empty());
}

TEST(ScheduleWarning, ExitWithdrawsIt) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    s.advanceSeconds(2);
    ASSERT_TRUE(s.main().click("按钮2"));
    EXPECT_EQ(log(s), (std::vector{shown(0, "时钟2", 30), withdrawn(2000, "时钟2")}));
}

// 取消 does what a stop click does, on the schedule it warns of, whichever
// mode is checked now; the other schedule runs on.
TEST(ScheduleWarning, CancelStopsItsScheduleAsAStopClickDoes) {
    UserSession s(kTenAm);
    startAtTime(s, "10", test::kMorningItem, "1");  // at 10:01, T = 60
    ASSERT_TRUE(s.main().click("单选框1"));
    startCountdown(s, "100", test::kSecondsItem);
    s.advanceSeconds(3);
    ASSERT_NE(s.program.system().shownWarning("时钟3"), nullptr);
    EXPECT_EQ(s.program.system().shownWarning("时钟2"), nullptr);

    ASSERT_TRUE(s.program.system().cancelWarning("时钟3"));
    EXPECT_EQ(s.main().period("时钟3"), 0);
    EXPECT_EQ(s.main().text("编辑框1"), gbk("定时器已停止"));
    EXPECT_EQ(s.main().text("按钮1"), gbk("启动定时器(&E)"));
    EXPECT_EQ(s.program.system().shownWarning("时钟3"), nullptr);
    EXPECT_NE(s.main().period("时钟2"), 0);

    s.advanceSeconds(98);
    EXPECT_EQ(s.program.powerRequests().size(), 0u);
    s.advanceSeconds(1);  // the countdown alone acts, at 102 s
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
    EXPECT_FALSE(s.program.system().cancelWarning("时钟3"));
}

TEST(ScheduleWarning, CancelAfterTheScheduleStoppedChangesNothing) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    ASSERT_TRUE(s.main().click("按钮1"));
    // 取消 reaching the program late, after the stop click.
    s.program.handlers().raise(s.main(), "时钟2", ui::Event::WarningCancelled, 0);
    EXPECT_EQ(s.main().text("按钮1"), gbk("启动定时器(&E)"));
    EXPECT_EQ(log(s).size(), 2u);
}

TEST(ScheduleWarning, DismissedItComesBackAtTenSeconds) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    ASSERT_TRUE(s.program.system().dismissWarning("时钟2"));
    EXPECT_EQ(s.program.system().shownWarning("时钟2"), nullptr);
    s.advanceSeconds(21);
    ASSERT_NE(s.program.system().shownWarning("时钟2"), nullptr);
    EXPECT_EQ(*s.program.system().shownWarning("时钟2"), notice("关机", 30, 21000));
    s.advanceSeconds(11);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
}

// A countdown-mode click leaves the at-time schedule its moment: the warning
// it shows stays as it is.
TEST(ScheduleWarning, AClickInTheOtherModeLeavesItShown) {
    UserSession s(kTenAm);
    ASSERT_TRUE(s.main().type("编辑框2", "999"));
    startAtTime(s, "10", test::kMorningItem, "1");
    s.advanceSeconds(1);
    ASSERT_NE(s.program.system().shownWarning("时钟3"), nullptr);
    ASSERT_TRUE(s.main().type("编辑框4", "30"));
    ASSERT_TRUE(s.main().click("单选框1"));
    ASSERT_TRUE(s.main().click("按钮1"));
    s.advanceSeconds(1);
    ASSERT_NE(s.program.system().shownWarning("时钟3"), nullptr);
    EXPECT_EQ(*s.program.system().shownWarning("时钟3"), notice("关机", 60, 1000));
    EXPECT_EQ(log(s), (std::vector{shown(1000, "时钟3", 60)}));
}

}  // namespace
}  // namespace lz

namespace lz {
namespace {

// 推迟10分钟 on a 30 s countdown, 5 s after its start: the total grows by 600,
// the warning goes, the next tick shows the new remaining time, nothing happens
// at the old moment, the warnings come again before the new one, which acts.
TEST(Postpone, MovesTheCountdownTenMinutesLaterAndWarnsAgain) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    s.advanceSeconds(5);
    ASSERT_TRUE(s.program.system().postponeWarning("时钟2"));
    EXPECT_EQ(test::statusOf(s, Schedule::Countdown).moment,
              makeDateTime(2026, 12, 22, 10, 10, 30));
    EXPECT_EQ(test::statusOf(s, Schedule::Countdown).postponedSeconds, 600);
    EXPECT_EQ(s.program.system().shownWarning("时钟2"), nullptr);
    EXPECT_EQ(s.main().text("按钮1"), gbk("停止定时器(&D)"));

    s.advanceSeconds(1);
    EXPECT_EQ(s.main().text("编辑框1"), gbk("剩余时间:0小时10分25秒"));
    s.advanceSeconds(27);  // 33 s: past the old moment
    EXPECT_TRUE(s.program.powerRequests().empty());
    EXPECT_NE(s.main().period("时钟2"), 0);

    s.program.advance(632000 - 33000 - 1);
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.program.advance(1);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
    // The notification answered is off the screen already: no withdrawal.
    EXPECT_EQ(log(s), (std::vector{shown(0, "时钟2", 30), shown(571000, "时钟2", 630),
                                   shown(621000, "时钟2", 630), withdrawn(632000, "时钟2")}));
}

TEST(Postpone, TwiceMovesItTwice) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    ASSERT_TRUE(s.program.system().postponeWarning("时钟2"));
    s.program.advance(571000);
    ASSERT_TRUE(s.program.system().postponeWarning("时钟2"));
    EXPECT_EQ(test::statusOf(s, Schedule::Countdown).moment,
              makeDateTime(2026, 12, 22, 10, 20, 30));
    EXPECT_EQ(test::statusOf(s, Schedule::Countdown).postponedSeconds, 1200);
    s.program.advance(1232000 - 571000 - 1);
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.program.advance(1);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
    EXPECT_EQ(log(s), (std::vector{shown(0, "时钟2", 30), shown(571000, "时钟2", 630),
                                   shown(1171000, "时钟2", 1230), shown(1221000, "时钟2", 1230),
                                   withdrawn(1232000, "时钟2")}));
}

// At 10:00:00 for 10:01: the target grows from 60 to 660 s.
TEST(Postpone, MovesTheAtTimeTargetTenMinutesLater) {
    UserSession s(kTenAm);
    startAtTime(s, "10", test::kMorningItem, "1");
    s.advanceSeconds(1);
    ASSERT_TRUE(s.program.system().postponeWarning("时钟3"));
    EXPECT_EQ(test::statusOf(s, Schedule::AtTime).moment, makeDateTime(2026, 12, 22, 10, 11, 0));
    s.program.advance(662000 - 1000 - 1);
    EXPECT_TRUE(s.program.powerRequests().empty());
    s.program.advance(1);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
    EXPECT_EQ(log(s), (std::vector{shown(1000, "时钟3", 60), shown(601000, "时钟3", 660),
                                   shown(651000, "时钟3", 660), withdrawn(662000, "时钟3")}));
}

// A click in countdown mode takes a fresh at-time target for the running
// at-time schedule; the ten minutes the user asked for stay in it.
TEST(Postpone, AClickInTheOtherModeKeepsThePostponement) {
    UserSession s(kTenAm);
    startAtTime(s, "10", test::kMorningItem, "1");
    s.advanceSeconds(1);
    ASSERT_TRUE(s.program.system().postponeWarning("时钟3"));
    s.advanceSeconds(29);
    ASSERT_TRUE(s.main().click("单选框1"));
    startCountdown(s, "999", test::kHoursItem);  // at 10:00:30
    EXPECT_EQ(test::statusOf(s, Schedule::AtTime).moment, makeDateTime(2026, 12, 22, 10, 11, 0));
    EXPECT_EQ(test::statusOf(s, Schedule::AtTime).postponedSeconds, 600);
    s.advanceSeconds(10);
    EXPECT_TRUE(s.program.powerRequests().empty());
    EXPECT_NE(s.main().period("时钟3"), 0);
}

TEST(Postpone, AfterTheScheduleStoppedChangesNothing) {
    UserSession s(kTenAm);
    startCountdown(s, "30", test::kSecondsItem);
    ASSERT_TRUE(s.main().click("按钮1"));
    s.program.handlers().raise(s.main(), "时钟2", ui::Event::WarningPostponed, 0);
    EXPECT_FALSE(test::statusOf(s, Schedule::Countdown).running);
    EXPECT_EQ(test::statusOf(s, Schedule::Countdown).postponedSeconds, 0);
    EXPECT_EQ(s.main().period("时钟2"), 0);
    s.advanceSeconds(700);
    EXPECT_TRUE(s.program.powerRequests().empty());
}

}  // namespace
}  // namespace lz
