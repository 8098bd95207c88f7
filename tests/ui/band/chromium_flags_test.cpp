/*
 * Checks how chromiumFlags merges the flags a user already has with the sandbox switch that root
 * needs. Each row of the table gives the existing flags, whether the user is root, and the exact
 * string expected back.
 */
#include "ui/qt/band/chromium_flags.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using lz::ui::qt::band::chromiumFlags;

struct FlagsCase {
    const char* existing;
    bool asRoot;
    const char* expected;
};

// googletest calls this to describe a failing case; without it the struct would print as raw
// bytes.
void PrintTo(const FlagsCase& c, std::ostream* os) {
    *os << '"' << c.existing << '"' << (c.asRoot ? " as root" : " as a user");
}

class ChromiumFlagsTest : public testing::TestWithParam<FlagsCase> {};

TEST_P(ChromiumFlagsTest, TurnsTheSandboxOffOnlyForRootAndKeepsTheUsersFlags) {
    const FlagsCase& c = GetParam();
    EXPECT_EQ(chromiumFlags(c.existing, c.asRoot), QByteArray(c.expected));
}

// The fourth row has a doubled and a trailing space, and expects single spaces between flags. The
// fifth expects no second copy of a switch that is already there.
INSTANTIATE_TEST_SUITE_P(Cases, ChromiumFlagsTest,
                         testing::Values(FlagsCase{"", false, ""},
                                         FlagsCase{"--enable-logging", false, "--enable-logging"},
                                         FlagsCase{"", true, "--no-sandbox"},
                                         FlagsCase{"--enable-logging  --v=1 ", true,
                                                   "--enable-logging --v=1 --no-sandbox"},
                                         FlagsCase{"--no-sandbox", true, "--no-sandbox"},
                                         // A flag that merely starts like it is another flag.
                                         FlagsCase{"--no-sandbox-for-real", true,
                                                   "--no-sandbox-for-real --no-sandbox"}));

}  // namespace
