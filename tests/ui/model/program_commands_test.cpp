// The command line run in the program, on the in-memory program and its
// virtual clock (started 2013-10-24 20:45:59): what it answers, and what the
// main window shows afterwards.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "program_session.h"
#include "ui/model/program_commands.h"

namespace lz::test {
namespace {

constexpr int kDone = 0, kRefused = 1, kBadArguments = 2, kNothingScheduled = 3;
// Zero-based position in the action list 组合框1.
constexpr int kRebootItem = 1;

// Googletest builds a new fixture for each TEST_F, so no schedule carries over from one test to
// the next. Tests that loop over full scenarios build a UserSession of their own in each pass for
// the same reason.
class CommandTest : public ProgramTest {
protected:
    // Takes the arguments in UTF-8, as this source is written, and converts them to GBK before the
    // program sees them. Messages the command posted are processed before returning, so a test
    // reads the window after their effect; the reply itself was already complete.
    ui::CommandReply run(std::initializer_list<const char*> utf8) {
        std::vector<Text> arguments;
        for (const char* a : utf8) arguments.push_back(gbk(a));
        ui::CommandReply reply = program.commands().run(arguments);
        windows().processPosted();
        return reply;
    }

    // What a schedule's entry writes and starts, for comparing before and after.
    struct WindowState {
        int countdownRadio, atTimeRadio;
        Text amount, hour, minute, status, caption;
        int unit, halfDay, action;
        int countdownTimer, atTimeTimer;
        bool amountEnabled, hourEnabled;
        // Compares all the fields, so one changed input, timer or enabled flag makes two snapshots
        // differ.
        friend bool operator==(const WindowState&, const WindowState&) = default;
    };
    // The values are matched to the fields by position alone. Keep this list in the order of
    // WindowState: two neighbours of the same type, such as the hour and the minute, could be
    // swapped without an error.
    WindowState state() {
        ui::MemoryWindow& w = main();
        return {w.checked("单选框1"),
                w.checked("单选框2"),
                w.text("编辑框2"),
                w.text("编辑框3"),
                w.text("编辑框4"),
                w.text("编辑框1"),
                w.text("按钮1"),
                w.currentSelection("组合框2"),
                w.currentSelection("组合框3"),
                w.currentSelection("组合框1"),
                w.period("时钟2"),
                w.period("时钟3"),
                w.isEnabled("编辑框2"),
                w.isEnabled("编辑框3")};
    }
};

// Each countdown goes into the window as a user would type it, in the
// largest unit it is a whole number of, and the reply says when it acts.
TEST_F(CommandTest, ScheduleInEntersTheCountdownInTheWindow) {
    // The unit is the largest that leaves no remainder: 1h30m is not whole hours, so it becomes 90
    // minutes, while 90 seconds is not whole minutes and stays 90 seconds. The reply adds the date
    // only when the moment falls on another day: 20:45:59 plus 4h is 00:45:59 on the 25th.
    const struct {
        std::initializer_list<const char*> args;
        const char* amount;
        int unit;
        int action;
        const char* reply;
    } rows[] = {
        {{"--in", "30m"},
         "30",
         kMinutesItem,
         kShutDownItem,
         "已安排：将于 21:15:59 关机（倒计时）\n"},
        {{"--in", "1h30m", "--action", "reboot"},
         "90",
         kMinutesItem,
         kRebootItem,
         "已安排：将于 22:15:59 重启（倒计时）\n"},
        {{"--in", "90"},
         "90",
         kSecondsItem,
         kShutDownItem,
         "已安排：将于 20:47:29 关机（倒计时）\n"},
        {{"--in", "2h", "--action", "休眠"},
         "2",
         kHoursItem,
         kStandbyItem,
         "已安排：将于 22:45:59 休眠（倒计时）\n"},
        {{"--in", "4h", "--action", "冬眠"},
         "4",
         kHoursItem,
         kHibernateItem,
         "已安排：将于 2013-10-25 00:45:59 冬眠（倒计时）\n"},
    };
    for (const auto& row : rows) {
        // A new session for each row, so that an action or unit chosen by an earlier row cannot
        // make a later one pass.
        UserSession s(makeDateTime(2013, 10, 24, 20, 45, 59));
        std::vector<Text> arguments;
        for (const char* a : row.args) arguments.push_back(gbk(a));
        // Index 1 is the duration; a row must therefore keep at least two arguments.
        SCOPED_TRACE(arguments[1]);
        const ui::CommandReply reply = s.program.commands().run(arguments);
        EXPECT_EQ(reply.exitCode, kDone) << reply.err;
        EXPECT_EQ(reply.out, gbk(row.reply));
        EXPECT_EQ(reply.err, "");
        ui::MemoryWindow& w = s.main();
        EXPECT_EQ(w.checked("单选框1"), 1);
        EXPECT_EQ(w.checked("单选框2"), 0);
        EXPECT_EQ(w.text("编辑框2"), row.amount);
        EXPECT_EQ(w.currentSelection("组合框2"), row.unit);
        EXPECT_EQ(w.currentSelection("组合框1"), row.action);
        EXPECT_EQ(w.period("时钟2"), 1000);
        EXPECT_EQ(w.text("按钮1"), gbk("停止定时器(&D)"));
        // The remaining time is checked after a tick of the one-second timer. The first 9 bytes
        // are compared: four Chinese characters of two bytes each in GBK, and the colon.
        s.advanceSeconds(1);
        EXPECT_EQ(w.text("编辑框1").substr(0, 9), gbk("剩余时间:"));
    }
}

// The window's hours run 1 to 12 in a morning and an afternoon; a time gone
// by today is tomorrow's, as in the window.
TEST_F(CommandTest, ScheduleAtEntersTheClockTimeInTheWindow) {
    // Twelve closes each half day here: 12:05 is 12 in the morning, and 00:15 is 12 in the
    // afternoon. Other hours past noon lose 12, so 23:00 becomes 11. Minutes are entered without a
    // leading zero, and seconds are accepted when they are zero, as in 13:00:00.
    const struct {
        const char* at;
        const char* hour;
        int halfDay;
        const char* minute;
        const char* reply;
    } rows[] = {
        {"23:00", "11", kAfternoonItem, "0", "已安排：将于 23:00:00 关机（按时刻）\n"},
        {"20:46", "8", kAfternoonItem, "46", "已安排：将于 20:46:00 关机（按时刻）\n"},
        {"9:30", "9", kMorningItem, "30", "已安排：将于 2013-10-25 09:30:00 关机（按时刻）\n"},
        {"12:05", "12", kMorningItem, "5", "已安排：将于 2013-10-25 12:05:00 关机（按时刻）\n"},
        {"00:15", "12", kAfternoonItem, "15", "已安排：将于 2013-10-25 00:15:00 关机（按时刻）\n"},
        {"13:00:00", "1", kAfternoonItem, "0", "已安排：将于 2013-10-25 13:00:00 关机（按时刻）\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        UserSession s(makeDateTime(2013, 10, 24, 20, 45, 59));
        const ui::CommandReply reply = s.program.commands().run({"--at", row.at});
        EXPECT_EQ(reply.exitCode, kDone) << reply.err;
        EXPECT_EQ(reply.out, gbk(row.reply));
        ui::MemoryWindow& w = s.main();
        EXPECT_EQ(w.checked("单选框2"), 1);
        EXPECT_EQ(w.checked("单选框1"), 0);
        // The mode switch ran: the at-time inputs are the enabled ones.
        EXPECT_TRUE(w.isEnabled("编辑框3"));
        // The countdown's input must be disabled too, which setting the radio buttons' checked
        // state alone would not show.
        EXPECT_FALSE(w.isEnabled("编辑框2"));
        EXPECT_EQ(w.text("编辑框3"), row.hour);
        EXPECT_EQ(w.currentSelection("组合框3"), row.halfDay);
        EXPECT_EQ(w.text("编辑框4"), row.minute);
        EXPECT_EQ(w.period("时钟3"), 1000);
    }
}

// A schedule from outside acts as one set in the window: the warning comes
// 60 s before, and the action chosen is asked for.
TEST_F(CommandTest, ScheduleActsWithItsWarningsAndAction) {
    ASSERT_EQ(run({"--in", "2m", "--action", "suspend"}).exitCode, kDone);
    // Leaves 61 s of the 120, one more than the warning needs; the two seconds after that leave
    // 59.
    advanceSeconds(59);
    EXPECT_EQ(windows().shownWarning("时钟2"), nullptr);
    advanceSeconds(2);
    ASSERT_NE(windows().shownWarning("时钟2"), nullptr);
    EXPECT_NE(windows().shownWarning("时钟2")->body.find(gbk("休眠")), Text::npos);
    advanceSeconds(61);
    // By now 122 s have passed, two more than the countdown, and there is still exactly one
    // request: the schedule does not fire twice.
    EXPECT_EQ(program.powerRequests(), (std::vector<ui::RecordedPowerRequest>{{4, true}}));
}

// A second schedule of the running mode starts it anew from its own values;
// the other mode runs on untouched.
TEST_F(CommandTest, ScheduleAgainRestartsThatModeOnly) {
    ASSERT_EQ(run({"--in", "30m"}).exitCode, kDone);
    advanceSeconds(100);
    // Counted from now, not from the first start: 100 s after 20:45:59 is 20:47:39, and ten
    // minutes more is 20:57:39.
    const ui::CommandReply again = run({"--in", "10m", "--action", "reboot"});
    EXPECT_EQ(again.out, gbk("已安排：将于 20:57:39 重启（倒计时）\n"));
    advanceSeconds(1);
    // The window's line runs one second behind: a second after the start it still shows the full
    // ten minutes, while --status reckons from the clock.
    EXPECT_EQ(main().text("编辑框1"), remaining("0小时10分0秒"));
    ASSERT_EQ(run({"--at", "23:00"}).exitCode, kDone);
    advanceSeconds(60);
    ASSERT_EQ(run({"--at", "23:30"}).exitCode, kDone);
    EXPECT_EQ(main().period("时钟2"), 1000);
    EXPECT_EQ(main().period("时钟3"), 1000);
    const ui::CommandReply status = run({"--status"});
    EXPECT_EQ(status.exitCode, kDone);
    // The clock is at 20:48:40, 61 s after the restart, which leaves 8:59 and 2:41:20. The second
    // schedule also says 重启 although its command named no action: both modes use the one action
    // list, which kept the earlier choice.
    EXPECT_EQ(status.out, gbk("倒计时：将于 20:57:39 重启，剩余 0小时8分59秒\n"
                              "按时刻：将于 23:30:00 重启，剩余 2小时41分20秒\n"));
}

TEST_F(CommandTest, StatusInJsonTellsEverySchedule) {
    program.clock().setUtcOffset(8 * 3600);
    ASSERT_EQ(run({"--at", "23:00"}).exitCode, kDone);
    ASSERT_EQ(run({"--in", "30m", "--action", "hibernate"}).exitCode, kDone);
    // The countdown is listed first though it was set last, and its action applies to both. With
    // eight hours of offset 21:15:59 is 13:15:59 UTC, which epochSeconds counts; 8041 s is the
    // 2:14:01 from 20:45:59 to 23:00.
    EXPECT_EQ(
        run({"--status", "--json"}).out,
        "{\"schedules\":["
        "{\"mode\":\"countdown\",\"action\":\"hibernate\",\"moment\":\"2013-10-24T21:15:59+08:00\","
        "\"epochSeconds\":1382620559,\"secondsLeft\":1800,\"warning\":\"none\",\"postponedSeconds\":0},"
        "{\"mode\":\"at\",\"action\":\"hibernate\",\"moment\":\"2013-10-24T23:00:00+08:00\","
        "\"epochSeconds\":1382626800,\"secondsLeft\":8041,\"warning\":\"none\",\"postponedSeconds\":0}"
        "]}\n");
    // Near its moment the countdown's warning stage shows; postponing moves
    // both moments and says by how much.
    advanceSeconds(1800 - 59);
    // Without a duration the postponement is 600 s. The 59 s left become 659, which is outside the
    // last minute again, so the warning goes back to "none".
    ASSERT_EQ(run({"--postpone"}).exitCode, kDone);
    const ui::CommandReply status = run({"--status", "--json"});
    EXPECT_EQ(status.exitCode, kDone);
    EXPECT_NE(
        status.out.find("\"moment\":\"2013-10-24T21:25:59+08:00\",\"epochSeconds\":1382621159,"
                        "\"secondsLeft\":659,\"warning\":\"none\",\"postponedSeconds\":600"),
        Text::npos)
        << status.out;
    EXPECT_NE(
        status.out.find("\"moment\":\"2013-10-24T23:10:00+08:00\",\"epochSeconds\":1382627400"),
        Text::npos)
        << status.out;
    // Passes 600 s, leaving 59: the early warning comes a second time, now for the postponed
    // moment.
    advanceSeconds(659 - 60 + 1);
    EXPECT_NE(run({"--status", "--json"}).out.find("\"secondsLeft\":59,\"warning\":\"early\""),
              Text::npos);
}

TEST_F(CommandTest, OffsetsWestOfUtcAndEpochOfTheMoment) {
    // A negative offset that is not whole hours tests both the sign and the minutes of "-03:30".
    // 20:46:00 there is 00:16:00 UTC on the next day, so the epoch value lies on another date than
    // the printed moment.
    program.clock().setUtcOffset(-(3 * 3600 + 30 * 60));
    ASSERT_EQ(run({"--in", "1s"}).exitCode, kDone);
    EXPECT_NE(run({"--status", "--json"})
                  .out.find("\"moment\":\"2013-10-24T20:46:00-03:30\","
                            "\"epochSeconds\":1382660160"),
              Text::npos);
}

TEST_F(CommandTest, NothingScheduledIsToldWithItsOwnExitCode) {
    // For --status an empty list is an answer, so it goes to out with a code of its own; --cancel
    // and --postpone have nothing to work on and are refused on err.
    const ui::CommandReply text = run({"--status"});
    EXPECT_EQ(text.exitCode, kNothingScheduled);
    EXPECT_EQ(text.out, gbk("没有正在运行的定时\n"));
    const ui::CommandReply json = run({"--status", "--json"});
    EXPECT_EQ(json.exitCode, kNothingScheduled);
    EXPECT_EQ(json.out, "{\"schedules\":[]}\n");
    for (const char* command : {"--cancel", "--postpone"}) {
        SCOPED_TRACE(command);
        const WindowState before = state();
        const ui::CommandReply reply = run({command});
        EXPECT_EQ(reply.exitCode, kRefused);
        EXPECT_EQ(reply.out, "");
        EXPECT_EQ(reply.err, gbk("lanzhou: 没有正在运行的定时\n"));
        EXPECT_EQ(state(), before);
    }
}

TEST_F(CommandTest, PostponeMovesEveryRunningMomentByTheDuration) {
    ASSERT_EQ(run({"--in", "30m"}).exitCode, kDone);
    const ui::CommandReply reply = run({"--postpone", "1h"});
    EXPECT_EQ(reply.exitCode, kDone);
    EXPECT_EQ(reply.out, gbk("已推迟：将于 22:15:59 关机（倒计时）\n"));
    // The remaining time is rewritten by the tick, so one second must pass before it shows the
    // postponed value.
    advanceSeconds(1);
    EXPECT_EQ(main().text("编辑框1"), remaining("1小时30分0秒"));
    EXPECT_EQ(program.handlers().scheduleStatus()[0].postponedSeconds, 3600);
}

TEST_F(CommandTest, CancelStopsEveryRunningScheduleAsTheWindowWould) {
    ASSERT_EQ(run({"--at", "23:00"}).exitCode, kDone);
    // 59 s is already inside the last minute, so the warning is up without the clock moving, and
    // the cancel has a warning to take down.
    ASSERT_EQ(run({"--in", "59s", "--action", "reboot"}).exitCode, kDone);
    ASSERT_NE(windows().shownWarning("时钟2"), nullptr);
    const ui::CommandReply reply = run({"--cancel"});
    EXPECT_EQ(reply.exitCode, kDone);
    // The replies come in the order countdown, clock time, not in the order of setting. Both name
    // 重启, since the later command changed the action they share.
    EXPECT_EQ(reply.out, gbk("已取消：原定于 20:46:58 重启（倒计时）\n"
                             "已取消：原定于 23:00:00 重启（按时刻）\n"));
    EXPECT_EQ(main().period("时钟2"), 0);
    EXPECT_EQ(main().period("时钟3"), 0);
    EXPECT_EQ(main().text("按钮1"), gbk("启动定时器(&E)"));
    EXPECT_EQ(main().text("编辑框1"), gbk("定时器已停止"));
    EXPECT_EQ(windows().shownWarning("时钟2"), nullptr);
    // Goes past 20:46:58, when the cancelled countdown would have acted.
    advanceSeconds(120);
    EXPECT_TRUE(program.powerRequests().empty());
    EXPECT_EQ(run({"--status"}).exitCode, kNothingScheduled);
}

// A line that does not parse is told and changes nothing, whatever runs.
TEST_F(CommandTest, BadArgumentsChangeNothing) {
    ASSERT_EQ(run({"--in", "30m"}).exitCode, kDone);
    advanceSeconds(5);
    // Covers values out of range, options that do not go together and words that are no option.
    // 596524h is 2147486400 s, just above 2147483647, the largest signed 32-bit number.
    const std::initializer_list<const char*> rows[] = {
        {"--in", "0"},
        {"--in", "-5m"},
        {"--in", "596524h"},
        {"--in", "5m", "--action", "explode"},
        {"--at", "25:00"},
        {"--at", "23:00:30"},
        {"--at", "23:00", "--in", "5m"},
        {"--postpone", "0"},
        {"--cancel", "--action", "reboot"},
        {"--frobnicate"},
        {"now"},
    };
    for (const auto& args : rows) {
        SCOPED_TRACE(*args.begin());
        // Taken anew for each row while the countdown runs; the clock stands still between the two
        // snapshots, so any difference comes from the command.
        const WindowState before = state();
        const ui::CommandReply reply = run(args);
        EXPECT_EQ(reply.exitCode, kBadArguments);
        EXPECT_EQ(reply.out, "");
        EXPECT_EQ(reply.err.substr(0, 9), "lanzhou: ");
        EXPECT_EQ(reply.err.back(), '\n');
        EXPECT_EQ(state(), before);
    }
    EXPECT_EQ(run({"--at", "23:00:30"}).err,
              gbk("lanzhou: 选项 --at 的值“23:00:30”带有秒：主窗口的时刻只精确到分钟\n"));
    // Six seconds after the start, with the line one second behind, gives 29:55: the refused
    // commands neither restarted nor stopped the countdown.
    advanceSeconds(1);
    EXPECT_EQ(main().text("编辑框1"), remaining("0小时29分55秒"));
}

TEST_F(CommandTest, ShowBringsTheWindowBackFromTheTray) {
    closeToTray();
    ASSERT_FALSE(main().isVisible());
    EXPECT_EQ(run({"--show"}).exitCode, kDone);
    EXPECT_TRUE(main().isVisible());
    // An empty line is accepted as well and leaves the visible window as it is.
    EXPECT_EQ(run({}).exitCode, kDone);
    EXPECT_TRUE(main().isVisible());
}

// A copy started for a command goes to the tray without the close's notice;
// with no tray it stays where the user can reach it.
TEST_F(CommandTest, CopyStartedForACommandKeepsToTheTray) {
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray);
        UserSession s(makeDateTime(2013, 10, 24, 20, 45, 59));
        // The tray's availability has to be set before keepInTray, which decides by it whether to
        // hide the window.
        s.windows().setTrayAvailable(tray);
        s.program.commands().keepInTray();
        EXPECT_EQ(s.main().isVisible(), !tray);
        EXPECT_EQ(s.windows().hasTrayIcon(), tray);
        EXPECT_TRUE(s.windows().messages().empty());
        if (tray) {
            EXPECT_EQ(s.windows().trayTip(), gbk("关机代理"));
        }
    }
}

TEST_F(CommandTest, QuitEndsTheProgramWithEveryWindow) {
    // Run with and without the window that 按钮5 opens, since a second open window must not keep the
    // program running.
    for (const bool aboutOpen : {false, true}) {
        SCOPED_TRACE(aboutOpen);
        UserSession s(makeDateTime(2013, 10, 24, 20, 45, 59));
        ASSERT_EQ(s.program.commands().run({"--in", "1m"}).exitCode, kDone);
        if (aboutOpen) {
            ASSERT_TRUE(s.main().click("按钮5"));
        }
        const ui::CommandReply reply = s.program.commands().run({"--quit"});
        // This session does not go through the fixture's run, so the posted messages must be
        // processed here before the program is seen to have ended.
        s.windows().processPosted();
        EXPECT_EQ(reply.exitCode, kDone);
        EXPECT_FALSE(s.windows().running());
        EXPECT_EQ(s.windows().exitCode(), 0);
        // Twice the length of the countdown that was running: quitting drops the schedule without
        // carrying it out.
        s.advanceSeconds(120);
        EXPECT_TRUE(s.program.powerRequests().empty());
    }
}

TEST_F(CommandTest, HelpAndVersionAreAnswered) {
    const ui::CommandReply help = run({"--help"});
    EXPECT_EQ(help.exitCode, kDone);
    EXPECT_NE(help.out.find("--postpone"), Text::npos);
    const ui::CommandReply version = run({"--version"});
    EXPECT_EQ(version.exitCode, kDone);
    EXPECT_EQ(version.out.substr(0, 8), "lanzhou ");
}

}  // namespace
}  // namespace lz::test
