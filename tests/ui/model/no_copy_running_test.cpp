// A command line that finds no running copy: which start one, which end at once.

#include "ui/model/no_copy_running.h"

#include <gtest/gtest.h>

namespace lz::ui {
namespace {

TEST(NoCopyRunning, EachCommandLineAsItShouldEnd) {
    using W = WithoutRunningCopy;
    // clang-format off
    const struct { std::vector<Text> line; W expected; } cases[] = {
        {{},                                 W::StartProgram},
        {{"--show"},                         W::StartProgram},
        {{"--in", "30m"},                    W::StartProgram},
        {{"--action", "reboot", "--at", "23:00"}, W::StartProgram},
        {{"--status"},                       W::ExitNoCopy},
        {{"--status", "--json"},             W::ExitNoCopy},
        {{"--json", "--status"},             W::ExitNoCopy},
        {{"--cancel"},                       W::ExitNoCopy},
        {{"--postpone"},                     W::ExitNoCopy},
        {{"--postpone", "5m"},               W::ExitNoCopy},
        {{"--postpone=5m"},                  W::ExitNoCopy},
        {{"--quit"},                         W::NothingToDo},
        {{"--quit", "--status"},             W::ExitNoCopy},
        // Neither an option that merely starts the same nor an operand after "--".
        {{"--statusx"},                      W::StartProgram},
        {{"--", "--status"},                 W::StartProgram},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string shown;
        for (const Text& a : c.line) shown += a + " ";
        EXPECT_EQ(whenNoCopyRuns(c.line), c.expected) << shown;
    }
}

TEST(NoCopyRunning, OnlyAnEmptyLineOrShowAsksForTheWindow) {
    EXPECT_TRUE(asksForTheWindow({}));
    EXPECT_TRUE(asksForTheWindow({"--show"}));
    EXPECT_FALSE(asksForTheWindow({"--show", "--in", "30m"}));
    EXPECT_FALSE(asksForTheWindow({"--in", "30m"}));
    EXPECT_FALSE(asksForTheWindow({"--status"}));
    EXPECT_FALSE(asksForTheWindow({""}));
}

TEST(NoCopyRunning, TheReplyEndsWithSevenAndSaysWhy) {
    const CommandReply reply = noRunningCopyReply();
    EXPECT_EQ(reply.exitCode, 7);
    EXPECT_TRUE(reply.out.empty());
    EXPECT_EQ(reply.err, "\xe1\xb0\xd6\xdb\xc3\xbb\xd3\xd0\xd4\xda\xd4\xcb\xd0\xd0\xa1\xa3\n");
}

}  // namespace
}  // namespace lz::ui
