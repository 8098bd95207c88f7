// The warning before a schedule acts, on the virtual clock: when it shows, when
// it is replaced and withdrawn, and that 取消 stops the schedule like 按钮1.
#include <gtest/gtest.h>

#include <optional>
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
using test::UserSession;
using ui::WarningNotice;
using ui::WarningRecord;

const DateTime kTenAm = makeDateTime(2026, 12, 22, 10, 0, 0);

WarningNotice notice(const char* action, int seconds) {
    return {gbk(action), gbk(std::to_string(seconds) + "秒后执行"), gbk("取消"), gbk("知道了")};
}

WarningRecord shown(std::int64_t atMs, const char* timer, int seconds, const char* action = "关机") {
    return {atMs, timer, notice(action, seconds)};
}

WarningRecord withdrawn(std::int64_t atMs, const char* timer) { return {atMs, timer, std::nullopt}; }

const std::vector<WarningRecord>& log(UserSession& s) { return s.program.system().warningLog(); }

struct TimingCase {
    const char* amount;
    std::vector<WarningRecord> expected;  // after the whole schedule has run
    std::int64_t firesAtMs;
};

// A countdown of T seconds shows T at 1 s, 60 at (T - 59) s, 10 at (T - 9) s
// and fires at (T + 2) s.
TEST(ScheduleWarning, ShowsAtSixtyAndTenSecondsAndGoesWhenTheActionComes) {
    const TimingCase cases[] = {
        {"90", {shown(31000, "时钟2", 60), shown(81000, "时钟2", 10), withdrawn(92000, "时钟2")}, 92000},
        {"30", {shown(0, "时钟2", 30), shown(21000, "时钟2", 10), withdrawn(32000, "时钟2")}, 32000},
        {"60", {shown(1000, "时钟2", 60), shown(51000, "时钟2", 10), withdrawn(62000, "时钟2")}, 62000},
        {"59", {shown(0, "时钟2", 59), shown(50000, "时钟2", 10), withdrawn(61000, "时钟2")}, 61000},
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
    EXPECT_EQ(*s.program.system().shownWarning("时钟2"), notice("休眠", 60));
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
    ASSERT_TRUE(s.main().click("单选框2"));
    ASSERT_TRUE(s.main().type("编辑框3", "10"));
    ASSERT_TRUE(s.main().type("编辑框4", "1"));
    ASSERT_TRUE(s.main().click("按钮1"));  // at 10:01, T = 60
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
    EXPECT_EQ(*s.program.system().shownWarning("时钟2"), notice("关机", 10));
    s.advanceSeconds(11);
    EXPECT_EQ(s.program.powerRequests().size(), 1u);
}

// A countdown-mode click takes a fresh at-time target; one further off takes
// the at-time warning back.
TEST(ScheduleWarning, ANewTargetFurtherOffWithdrawsIt) {
    UserSession s(kTenAm);
    ASSERT_TRUE(s.main().type("编辑框2", "999"));
    ASSERT_TRUE(s.main().click("单选框2"));
    ASSERT_TRUE(s.main().type("编辑框3", "10"));
    ASSERT_TRUE(s.main().type("编辑框4", "1"));
    ASSERT_TRUE(s.main().click("按钮1"));
    s.advanceSeconds(1);
    ASSERT_NE(s.program.system().shownWarning("时钟3"), nullptr);
    ASSERT_TRUE(s.main().type("编辑框4", "30"));
    ASSERT_TRUE(s.main().click("单选框1"));
    ASSERT_TRUE(s.main().click("按钮1"));
    s.advanceSeconds(1);
    EXPECT_EQ(s.program.system().shownWarning("时钟3"), nullptr);
    EXPECT_EQ(log(s), (std::vector{shown(1000, "时钟3", 60), withdrawn(2000, "时钟3")}));
}

}  // namespace
}  // namespace lz
