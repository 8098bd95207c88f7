// A command line that finds no running copy: which start one, which are
// answered at once and how.

#include "ui/model/no_copy_running.h"

#include <gtest/gtest.h>

#include "core/command_line.h"

namespace lz::ui {
namespace {

// lanzhou: 没有运行中的岚舟
const Text kNotRunning =
    "lanzhou: \xc3\xbb\xd3\xd0\xd4\xcb\xd0\xd0\xd6\xd0\xb5\xc4\xe1\xb0\xd6\xdb\n";

// Joins the arguments for failure messages, with a space after each; an empty line gives an empty
// string.
std::string shown(const std::vector<Text>& line) {
    std::string text;
    for (const Text& a : line) text += a + " ";
    return text;
}

TEST(NoCopyRunning, EachCommandLineAsItShouldEnd) {
    // Stands for "no answer": -1 is no exit code in the table, so such a row expects an empty
    // result and checks nothing more.
    constexpr int kStarts = -1;
    // clang-format off
    const struct { std::vector<Text> line; int exitCode; } cases[] = {
        {{},                                      kStarts},
        {{"--show"},                              kStarts},
        {{"--in", "30m"},                         kStarts},
        {{"--action", "reboot", "--at", "23:00"}, kStarts},
        {{"--status"},                            7},
        {{"--status", "--json"},                  7},
        {{"--stat"},                              7},   // an unambiguous prefix
        {{"--cancel"},                            7},
        {{"--postpone"},                          7},
        {{"--postpone=5m"},                       7},
        {{"--quit"},                              7},
        {{"--version"},                           0},
        {{"--help"},                              0},
        {{"--in", "0"},                           2},   // nothing is started for bad arguments
        {{"--at", "25:00"},                       2},
        {{"--no-such-option"},                    2},
        {{"--status", "--cancel"},                2},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto answer = answerWithoutRunningCopy(c.line, "lanzhou 1");
        if (c.exitCode == kStarts) {
            EXPECT_FALSE(answer) << shown(c.line);
            continue;
        }
        // Must be an ASSERT: the lines below dereference the answer, which an empty result does
        // not allow.
        ASSERT_TRUE(answer) << shown(c.line);
        EXPECT_EQ(answer->exitCode, c.exitCode) << shown(c.line);
        if (c.exitCode == 7) {
            // The whole text is compared, newline included, and in GBK bytes, so a reply in UTF-8
            // would not match.
            EXPECT_EQ(answer->err, kNotRunning) << shown(c.line);
        }
        if (c.exitCode == 2) {
            // rfind with position 0 can match only at the very start, so this is a test for the
            // prefix; the wording after it is left free.
            EXPECT_EQ(answer->err.rfind("lanzhou: ", 0), 0u) << shown(c.line);
        }
    }
}

TEST(NoCopyRunning, HelpAndVersionAreAnsweredWhereTheyAreAsked) {
    // The version text is the caller's own second argument, handed back with a newline added.
    EXPECT_EQ(answerWithoutRunningCopy({"--version"}, "lanzhou 1")->out, "lanzhou 1\n");
    EXPECT_EQ(answerWithoutRunningCopy({"--help"}, "lanzhou 1")->out, commandLineHelp());
    // An answer of exit code 7 speaks through err alone; out stays empty.
    EXPECT_TRUE(answerWithoutRunningCopy({"--quit"}, "lanzhou 1")->out.empty());
}

TEST(NoCopyRunning, OnlyAnEmptyLineOrShowAsksForTheWindow) {
    EXPECT_TRUE(asksForTheWindow({}));
    EXPECT_TRUE(asksForTheWindow({"--show"}));
    EXPECT_FALSE(asksForTheWindow({"--in", "30m"}));
    EXPECT_FALSE(asksForTheWindow({"--status"}));
    // One bad argument is enough to lose the window, even after --show: the line is judged as a
    // whole.
    EXPECT_FALSE(asksForTheWindow({"--show", "--bad"}));
}

}  // namespace
}  // namespace lz::ui
