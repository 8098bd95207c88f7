#include "power/power_action.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "recording_platform.h"

namespace lz::power::test {
namespace {

using Calls = std::vector<std::string>;

struct Case {
    int code;
    bool force;
    bool nt;
    Calls expected;  // what the platform is asked, in order, when it grants the privilege
};

// The privilege step comes first for every code and is told the action; only a
// shut-down asks which platform it is on; the flags carry EWX_FORCE (0x4)
// exactly when forced.
const Case cases[] = {
    {1, true, true, {"enableShutdownPrivilege(1)", "isNtPlatform", "exitWindows(0xC, 0)"}},
    {1, false, true, {"enableShutdownPrivilege(1)", "isNtPlatform", "exitWindows(0x8, 0)"}},
    {1, true, false, {"enableShutdownPrivilege(1)", "isNtPlatform", "exitWindows(0x5, 0)"}},
    {1, false, false, {"enableShutdownPrivilege(1)", "isNtPlatform", "exitWindows(0x1, 0)"}},
    {2, true, true, {"enableShutdownPrivilege(2)", "exitWindows(0x6, 0)"}},
    {2, false, true, {"enableShutdownPrivilege(2)", "exitWindows(0x2, 0)"}},
    {3, true, true, {"enableShutdownPrivilege(3)", "exitWindows(0x4, 0)"}},
    {3, false, true, {"enableShutdownPrivilege(3)", "exitWindows(0x0, 0)"}},
    {4, true, true, {"enableShutdownPrivilege(4)", "setSystemPowerState(suspend=1, force=1)"}},
    {4, false, true, {"enableShutdownPrivilege(4)", "setSystemPowerState(suspend=1, force=0)"}},
    {5, true, true, {"enableShutdownPrivilege(5)", "setSystemPowerState(suspend=0, force=1)"}},
    {5, false, true, {"enableShutdownPrivilege(5)", "setSystemPowerState(suspend=0, force=0)"}},
    {2, true, false, {"enableShutdownPrivilege(2)", "exitWindows(0x6, 0)"}},
    {4, true, false, {"enableShutdownPrivilege(4)", "setSystemPowerState(suspend=1, force=1)"}},
    // Out of range: nothing at all, not even the platform query.
    {0, true, true, {}},
    {6, true, true, {}},
    {-1, true, true, {}},
    {0, false, false, {}},
    {INT_MIN, true, true, {}},
    {INT_MAX, true, true, {}},
};

std::string describe(const Case& c) {
    return "code " + std::to_string(c.code) + (c.force ? " forced" : " not forced") + (c.nt ? " on NT" : " elsewhere");
}

bool inRange(int code) { return code >= 1 && code <= 5; }

TEST(PerformPowerAction, MakesTheRequestOfEachCodeAndPassesItsAnswerThrough) {
    for (const Case& c : cases) {
        for (bool accepted : {true, false}) {
            SCOPED_TRACE(describe(c) + (accepted ? ", system accepts" : ", system refuses"));
            RecordingPlatform platform;
            platform.nt = c.nt;
            platform.requestAccepted = accepted;

            const bool result = performPowerAction(platform, c.code, c.force);

            EXPECT_EQ(platform.calls, c.expected);
            EXPECT_EQ(result, inRange(c.code) && accepted);
        }
    }
}

TEST(PerformPowerAction, MakesNoRequestWhenThePrivilegeCannotBeEnabled) {
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        RecordingPlatform platform;
        platform.nt = c.nt;
        platform.privilegeGranted = false;

        EXPECT_FALSE(performPowerAction(platform, c.code, c.force));

        const Calls expected =
            inRange(c.code) ? Calls{"enableShutdownPrivilege(" + std::to_string(c.code) + ")"} : Calls{};
        EXPECT_EQ(platform.calls, expected);
    }
}

TEST(PerformPowerAction, AnOmittedForceIsNoForce) {
    for (int code = 1; code <= 5; ++code) {
        for (bool nt : {true, false}) {
            SCOPED_TRACE("code " + std::to_string(code) + (nt ? " on NT" : " elsewhere"));
            RecordingPlatform omitted, unforced;
            omitted.nt = unforced.nt = nt;

            performPowerAction(omitted, code);
            performPowerAction(unforced, code, false);

            EXPECT_EQ(omitted.calls, unforced.calls);
        }
    }
}

}  // namespace
}  // namespace lz::power::test
