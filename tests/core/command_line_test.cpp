/*
 * Tests parseCommandLine and parsePowerAction, which turn arguments into a Command or a power
 * action. Small builders make the expected commands, and two tables of rows drive the parser: one
 * of accepted arguments, compared as commands, and one of refused arguments, compared by a
 * fragment of the message. The tables' literals pass through gbk first, so that both sides of a
 * comparison are in one encoding. A parse gives either a command and an empty error, or no command
 * and a message.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "gbk.h"

namespace lz {
namespace {

using test::gbk;

// Holds only what follows the program name: the empty list is a start without options, which the
// first row expects to give Show. The texts are copied, so the result does not depend on the
// list's array.
std::vector<Text> argv(std::initializer_list<const char*> utf8) {
    std::vector<Text> out;
    for (const char* a : utf8) out.push_back(gbk(a));
    return out;
}

// The other builders start from this one. Fields it leaves alone keep Command's defaults, so the
// command expected for --cancel differs from a fresh one in its kind alone.
Command only(CommandKind kind) {
    Command command;
    command.kind = kind;
    return command;
}

// Serves --in and --postpone alike, with seconds as the delay in both. Without an action argument
// the expected action stays empty: the parser has to tell that none was given, not fill in a
// default.
Command schedule(CommandKind kind, std::int32_t seconds, std::optional<PowerAction> action = {}) {
    Command command = only(kind);
    command.seconds = seconds;
    command.action = action;
    return command;
}

// The seconds are part of the expected time even when the argument leaves them out: 7:05 is
// expected as {7, 5, 0}.
Command at(std::int32_t h, std::int32_t m, std::int32_t s, std::optional<PowerAction> action = {}) {
    Command command = only(CommandKind::ScheduleAt);
    command.at = {h, m, s};
    command.action = action;
    return command;
}

Command json() {
    Command command = only(CommandKind::Status);
    command.json = true;
    return command;
}

// Durations are sums of their units: 1h30m15s is 3600 + 1800 + 15 = 5415 s, and 1.5h passes
// because it comes to whole seconds, 5400. The ceiling is a whole number of hours, 596523 * 3600 =
// 2147482800 s; one hour more, 2147486400, would no longer fit in a signed 32-bit count.
TEST(CommandLine, ReadsEveryFormOfEveryOption) {
    using K = CommandKind;
    using A = PowerAction;
    // An initializer_list does not own its elements. The braces here keep the arrays of arguments
    // alive exactly as long as rows, so the loop has to read the rows in place; rows copied out of
    // this function would be left dangling.
    const struct {
        std::initializer_list<const char*> args;
        Command expected;
    } rows[] = {
        {{}, only(K::Show)},
        {{"--show"}, only(K::Show)},
        // Durations: bare seconds, units alone, combined, fractions of a unit.
        {{"--in", "90"}, schedule(K::ScheduleIn, 90)},
        {{"--in=90s"}, schedule(K::ScheduleIn, 90)},
        {{"--in", "30m"}, schedule(K::ScheduleIn, 1800)},
        {{"--in", "1h30m"}, schedule(K::ScheduleIn, 5400)},
        {{"--in", "1h30m15s"}, schedule(K::ScheduleIn, 5415)},
        {{"--in", "1h15s"}, schedule(K::ScheduleIn, 3615)},
        {{"--in", "1.5h"}, schedule(K::ScheduleIn, 5400)},
        {{"--in", "0.5m"}, schedule(K::ScheduleIn, 30)},
        {{"--in", "2H"}, schedule(K::ScheduleIn, 7200)},
        {{"--in", "007m"}, schedule(K::ScheduleIn, 420)},
        {{"--in", "596523h"}, schedule(K::ScheduleIn, kLongestDurationSeconds)},
        {{"--in", "2147482800"}, schedule(K::ScheduleIn, kLongestDurationSeconds)},
        {{"--in", "1"}, schedule(K::ScheduleIn, 1)},
        // Actions in both languages, either spelling of the value, either order.
        {{"--in", "10m", "--action", "reboot"}, schedule(K::ScheduleIn, 600, A::Reboot)},
        {{"--action=hibernate", "--in", "10m"}, schedule(K::ScheduleIn, 600, A::Hibernate)},
        {{"--in", "1m", "--action", "PowerOff"}, schedule(K::ScheduleIn, 60, A::PowerOff)},
        {{"--in", "1m", "--action", "logoff"}, schedule(K::ScheduleIn, 60, A::LogOff)},
        {{"--in", "1m", "--action", "suspend"}, schedule(K::ScheduleIn, 60, A::Suspend)},
        {{"--in", "1m", "--action", "关机"}, schedule(K::ScheduleIn, 60, A::PowerOff)},
        {{"--in", "1m", "--action", "重启"}, schedule(K::ScheduleIn, 60, A::Reboot)},
        {{"--in", "1m", "--action", "注销"}, schedule(K::ScheduleIn, 60, A::LogOff)},
        {{"--in", "1m", "--action", "休眠"}, schedule(K::ScheduleIn, 60, A::Suspend)},
        {{"--in", "1m", "--action", "冬眠"}, schedule(K::ScheduleIn, 60, A::Hibernate)},
        // Clock times.
        {{"--at", "23:00"}, at(23, 0, 0)},
        {{"--at=7:05"}, at(7, 5, 0)},
        {{"--at", "00:00:59"}, at(0, 0, 59)},
        {{"--at", "23:59:59", "--action", "suspend"}, at(23, 59, 59, A::Suspend)},
        // The other commands; --postpone's duration is optional.
        {{"--cancel"}, only(K::Cancel)},
        {{"--postpone"}, schedule(K::Postpone, kDefaultPostponeSeconds)},
        {{"--postpone", "5m"}, schedule(K::Postpone, 300)},
        {{"--postpone=1h"}, schedule(K::Postpone, 3600)},
        {{"--status"}, only(K::Status)},
        {{"--status", "--json"}, json()},
        {{"--json", "--status"}, json()},
        {{"--quit"}, only(K::Quit)},
        {{"--version"}, only(K::Version)},
        // --help wins over everything else, even a wrong argument.
        {{"--help"}, only(K::Help)},
        {{"--in", "abc", "--help"}, only(K::Help)},
        // Unambiguous prefixes.
        {{"--stat"}, only(K::Status)},
        {{"--can"}, only(K::Cancel)},
        {{"--i", "5m"}, schedule(K::ScheduleIn, 300)},
        {{"--ac", "reboot", "--in", "1s"}, schedule(K::ScheduleIn, 1, A::Reboot)},
    };
    for (const auto& row : rows) {
        const std::vector<Text> args = argv(row.args);
        std::string shown;
        for (const Text& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        const ParsedCommandLine parsed = parseCommandLine(args);
        // Has to stop the test, because the next line dereferences the optional. Rows after a
        // failing one are therefore not run.
        ASSERT_TRUE(parsed.command) << parsed.error;
        EXPECT_EQ(*parsed.command, row.expected);
        EXPECT_EQ(parsed.error, "");
    }
}

// Every fault gives no command and a message that names the argument and says
// what was expected there.
TEST(CommandLine, RefusesEveryMalformedArgumentNamingIt) {
    // A message may be any part of the full text: the row for abc carries a long hint about
    // durations, the one for 30x only the beginning, and 2147482801, one second over the limit,
    // just the words for out of range. The fuller rows are the ones that pin the option's name and
    // the wording.
    const struct {
        std::initializer_list<const char*> args;
        const char* message;
    } rows[] = {
        {{"--in"}, "选项 --in 需要一个时长，例如 30m 或 1h30m"},
        {{"--in="}, "选项 --in 需要一个时长，例如 30m 或 1h30m"},
        {{"--at"}, "选项 --at 需要一个时刻，例如 23:00 或 23:00:30"},
        {{"--in", "5m", "--action"}, "选项 --action 需要一个动作"},
        {{"--in", "abc"},
         "选项 --in 的值“abc”不是时长：应为正的秒数，或由 h、m、s 依次组成，例如 "
         "90、90s、30m、1h30m、1.5h"},
        {{"--in", "30x"}, "选项 --in 的值“30x”不是时长"},
        {{"--in", "1h30"}, "选项 --in 的值“1h30”不是时长"},
        {{"--in", "30m1h"}, "选项 --in 的值“30m1h”不是时长"},
        {{"--in", "1h1h"}, "选项 --in 的值“1h1h”不是时长"},
        {{"--in", "1.h"}, "选项 --in 的值“1.h”不是时长"},
        {{"--in", ".5h"}, "选项 --in 的值“.5h”不是时长"},
        {{"--in", "h"}, "选项 --in 的值“h”不是时长"},
        {{"--in", "5 m"}, "选项 --in 的值“5 m”不是时长"},
        {{"--in", "+5"}, "选项 --in 的值“+5”不是时长"},
        {{"--in", "0"}, "选项 --in 的值“0”为零：时长应大于 0 秒"},
        {{"--in", "0h0m0s"}, "选项 --in 的值“0h0m0s”为零"},
        {{"--in", "-5"}, "选项 --in 的值“-5”是负数：时长应大于 0 秒"},
        {{"--in=-1h"}, "选项 --in 的值“-1h”是负数"},
        {{"--in", "0.5"}, "选项 --in 的值“0.5”不是整秒：时长应为整数秒"},
        {{"--in", "1.0000000001s"}, "选项 --in 的值“1.0000000001s”不是整秒"},
        {{"--in", "596524h"}, "选项 --in 的值“596524h”超出范围：最长 596523 小时"},
        {{"--in", "2147482801"}, "超出范围"},
        {{"--in", "99999999999999999999h"}, "超出范围"},
        {{"--in", "596523h1s"}, "超出范围"},
        {{"--postpone", "0"}, "选项 --postpone 的值“0”为零"},
        {{"--postpone=abc"}, "选项 --postpone 的值“abc”不是时长"},
        {{"--at", "25:00"}, "选项 --at 的值“25:00”中的小时应在 0 到 23 之间"},
        {{"--at", "24:00"}, "中的小时应在 0 到 23 之间"},
        {{"--at", "12:60"}, "选项 --at 的值“12:60”中的分钟应在 0 到 59 之间"},
        {{"--at", "12:00:60"}, "选项 --at 的值“12:00:60”中的秒应在 0 到 59 之间"},
        {{"--at", "12"},
         "选项 --at 的值“12”不是时刻：应为 24 小时制的 HH:MM 或 HH:MM:SS，例如 23:00"},
        {{"--at", "12:5"}, "不是时刻"},
        {{"--at", "123:00"}, "不是时刻"},
        {{"--at", "12:00:"}, "不是时刻"},
        {{"--at", "12:00pm"}, "不是时刻"},
        {{"--at", "-1:00"}, "不是时刻"},
        {{"--in", "5m", "--action", "explode"},
         "选项 --action 的值“explode”不是动作：应为 poweroff、"
         "reboot、logoff、suspend、hibernate 或 关机、重启、注销、休眠、冬眠"},
        {{"--in", "5m", "--action", "关"}, "不是动作"},
        {{"--frobnicate"}, "未知的选项“--frobnicate”，见 lanzhou --help"},
        {{"-h"}, "未知的选项“-h”：只有长选项，见 lanzhou --help"},
        {{"now"}, "多余的参数“now”：只接受选项，见 lanzhou --help"},
        {{"--status", "--", "x"}, "多余的参数“x”"},
        {{"--in", "5m", "later"}, "多余的参数“later”"},
        {{"--s"}, "选项“--s”有歧义：可以是 --status --show"},
        {{"--cancel=now"}, "选项 --cancel 不带值，却给了“now”"},
        {{"--in", "5m", "--in", "6m"}, "选项 --in 只能给一次"},
        {{"--in", "5m", "--at", "23:00"}, "选项 --in 与 --at 不能同时使用"},
        {{"--status", "--cancel"}, "选项 --status 与 --cancel 不能同时使用"},
        {{"--show", "--quit"}, "选项 --show 与 --quit 不能同时使用"},
        {{"--action", "reboot"}, "选项 --action 只能与 --in 或 --at 一起使用"},
        {{"--cancel", "--action", "reboot"}, "选项 --action 只能与 --in 或 --at 一起使用"},
        {{"--json"}, "选项 --json 只能与 --status 一起使用"},
        {{"--in", "5m", "--json"}, "选项 --json 只能与 --status 一起使用"},
        // A long argument is quoted shortened, never cut inside a character.
        {{"--in", "时时时时时时时时时时时时时时时时时时时时时时"},
         "“时时时时时时时时时时时时时时时时时时时时...”"},
        {{"--in", "a时时时时时时时时时时时时时时时时时时时时时"},
         "“a时时时时时时时时时时时时时时时时时时时...”"},
    };
    for (const auto& row : rows) {
        const std::vector<Text> args = argv(row.args);
        std::string shown;
        for (const Text& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        const ParsedCommandLine parsed = parseCommandLine(args);
        EXPECT_FALSE(parsed.command);
        // A search, not an equality, so the parser may say more around the fragment. The fragment
        // goes through gbk too, since its bytes would otherwise not match those of the message.
        EXPECT_NE(parsed.error.find(gbk(row.message)), Text::npos)
            << parsed.error << "\n  lacks: " << gbk(row.message);
    }
}

// The first fault is the one told, also when later arguments are wrong too.
TEST(CommandLine, TellsTheFirstFault) {
    // Three things are wrong here: a zero duration, an hour past 23, and --in together with --at.
    // The zero comes first among the arguments, so its message must win over the conflict as well;
    // testing for conflicts before values would break this.
    const ParsedCommandLine parsed = parseCommandLine(argv({"--in", "0", "--at", "25:00"}));
    EXPECT_EQ(parsed.error, gbk("选项 --in 的值“0”为零：时长应大于 0 秒"));
}

// A GBK text whose trail bytes are ASCII letters is not folded into an
// English action name.
TEST(CommandLine, ReadsActionNamesExactlyOutsideAscii) {
    EXPECT_EQ(parsePowerAction(gbk("冬眠")), PowerAction::Hibernate);
    EXPECT_EQ(parsePowerAction("HIBERNATE"), PowerAction::Hibernate);
    // The four bytes are 冬眠 in GBK. With an x behind them they must name nothing: the whole text
    // has to match, not only its beginning.
    EXPECT_EQ(parsePowerAction(Text("\xb6\xac\xc3\xdf", 4) + "x"), std::nullopt);
    EXPECT_EQ(parsePowerAction(""), std::nullopt);
}

}  // namespace
}  // namespace lz
