/*
 * Feeds series of outcomes into an OutcomeRelay and compares the states that reach its callback
 * with an expected list. The first acceptance or refusal is passed on and ends the telling. An
 * outcome that is not answered yet passes once at most, and a later answer can still follow it.
 */
#include "power/outcome_relay.h"

#include <gtest/gtest.h>

#include <vector>

namespace lz::power::test {
namespace {

using State = PowerOutcome::State;

const PowerOutcome accepted = PowerOutcome::acceptance();
const PowerOutcome refused = PowerOutcome::refusalFor(PowerRefusal::noPermission);
const PowerOutcome notYet = PowerOutcome::noAnswerYet();

struct Case {
    const char* what;
    std::vector<PowerOutcome> arriving;
    std::vector<State> told;
};

TEST(PowerOutcomeRelay, TellsTheAnswerOnceAndNotAnsweredYetAtMostOnceBeforeIt) {
    const Case cases[] = {
        {"an answer in time", {accepted}, {State::accepted}},
        {"a refusal in time, then the deadline", {refused, notYet}, {State::refused}},
        {"the deadline, then a late acceptance",
         {notYet, accepted},
         {State::notAnsweredYet, State::accepted}},
        {"the deadline, then a late refusal",
         {notYet, refused},
         {State::notAnsweredYet, State::refused}},
        {"the deadline, then no answer ever", {notYet, notYet}, {State::notAnsweredYet}},
        {"no answer, then the deadline, then an answer",
         {notYet, notYet, refused},
         {State::notAnsweredYet, State::refused}},
        {"an answer, then another", {accepted, refused}, {State::accepted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<State> told;
        // The callback writes to told by reference, so told is declared first and outlives the
        // relay.
        OutcomeRelay relay([&](PowerOutcome outcome) { told.push_back(outcome.state); });
        for (const PowerOutcome& outcome : c.arriving) relay.tell(outcome);
        // With notYet, notYet, refused, the second notYet is dropped and told holds two states.
        EXPECT_EQ(told, c.told);
    }
}

TEST(PowerOutcomeRelay, AnEmptyDoneIsFine) {
    // Nothing is expected explicitly: the test passes when both calls return without a throw or
    // crash.
    OutcomeRelay relay({});
    relay.tell(notYet);
    relay.tell(refused);
}

}  // namespace
}  // namespace lz::power::test
