/*
 * Drives performPowerAction against a RecordingPlatform, whose call list shows which steps ran and
 * in what order. For codes 1 to 5 permission is asked first, and only an acceptance leads on to
 * the request, whose answer is handed back whole. Other codes are refused before the platform is
 * touched.
 */
#include "power/power_action.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "recording_platform.h"

namespace lz::power::test {
namespace {

using Calls = std::vector<std::string>;

// The valid range is spelled out here, so if performPowerAction comes to take another range, this
// line has to follow.
bool inRange(int code) { return code >= 1 && code <= 5; }

// The five valid codes, then the neighbours on both sides of the range, a negative one and the int
// extremes.
const int codes[] = {1, 2, 3, 4, 5, 0, 6, -1, INT_MIN, INT_MAX};

// The answers a platform may give, each of which must come back unchanged.
std::vector<PowerOutcome> answers() {
    return {PowerOutcome::acceptance(), PowerOutcome::refusalFor(PowerRefusal::noPermission),
            PowerOutcome::refusalFor(PowerRefusal::unexplained, "words of the system"),
            PowerOutcome::noAnswerYet()};
}

// Compares the fields one by one, so a changed reason or lost detail text is caught even when the
// state agrees.
void expectSame(const PowerOutcome& got, const PowerOutcome& expected) {
    EXPECT_EQ(got.state, expected.state);
    EXPECT_EQ(got.refusal, expected.refusal);
    EXPECT_EQ(got.detail, expected.detail);
}

// The permission step comes first for every code and is told the action; the
// request follows with the same action and force.
TEST(PerformPowerAction, AsksPermissionThenMakesTheRequestAndPassesItsAnswerThrough) {
    for (int code : codes) {
        for (bool force : {true, false}) {
            for (const PowerOutcome& answer : answers()) {
                SCOPED_TRACE("code " + std::to_string(code) + (force ? " forced" : ""));
                RecordingPlatform platform;
                // The permission stays at its default acceptance; otherwise the request would not
                // be reached and this answer would not come back.
                platform.answer = answer;

                const PowerOutcome outcome = performPowerAction(platform, code, force);

                const std::string action = std::to_string(code);
                // Code 4 with force gives "mayRun(4)", "request(4, forced)"; without force the
                // second entry is "request(4)".
                const Calls expected =
                    inRange(code) ? Calls{"mayRun(" + action + ")",
                                          "request(" + action + (force ? ", forced)" : ")")}
                                  // Out of range: nothing at all, not even the permission step.
                                  : Calls{};
                EXPECT_EQ(platform.calls, expected);
                if (inRange(code))
                    expectSame(outcome, answer);
                else
                    EXPECT_TRUE(outcome.refused());
            }
        }
    }
}

TEST(PerformPowerAction, MakesNoRequestWhenPermissionIsRefusedAndTellsWhy) {
    const PowerOutcome refusals[] = {PowerOutcome::refusalFor(PowerRefusal::noPermission),
                                     PowerOutcome::refusalFor(PowerRefusal::noLoginManager),
                                     PowerOutcome::refusalFor(PowerRefusal::unexplained, "why"),
                                     PowerOutcome::noAnswerYet()};
    for (int code = 1; code <= 5; ++code) {
        for (const PowerOutcome& refusal : refusals) {
            SCOPED_TRACE("code " + std::to_string(code));
            RecordingPlatform platform;
            platform.permission = refusal;

            // A permission step with no answer yet ends as a refusal with the reason unanswered,
            // because no request is under way that could bring a later answer. The other refusals
            // keep their reason and detail.
            const PowerOutcome told = refusal.notAnsweredYet()
                                          ? PowerOutcome::refusalFor(PowerRefusal::unanswered)
                                          : refusal;
            expectSame(performPowerAction(platform, code, true), told);
            // The single entry shows that force does not override a missing permission.
            EXPECT_EQ(platform.calls, Calls{"mayRun(" + std::to_string(code) + ")"});
        }
    }
}

TEST(PerformPowerAction, AnOmittedForceIsNoForce) {
    for (int code = 1; code <= 5; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        // Each call gets its own platform, so the two lists start empty and can be compared
        // directly.
        RecordingPlatform omitted, unforced;

        performPowerAction(omitted, code);
        performPowerAction(unforced, code, false);

        EXPECT_EQ(omitted.calls, unforced.calls);
    }
}

}  // namespace
}  // namespace lz::power::test
