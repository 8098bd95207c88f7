#pragma once

#include <functional>
#include <utility>

#include "text.h"

namespace lz {

// Why the system did not carry out a power request, in the classes the user is
// told about.
enum class PowerRefusal {
    unexplained,     // no class fits; the system's own words, if any, are in `detail`
    noPermission,    // the user may not do this without a password, or not at all
    noLoginManager,  // nothing on the system answers for power requests
    noSystemBus,     // the system's message bus cannot be reached
    noSession,       // there is no login session to end
    inTheWay,        // an application holds it off, or another operation runs
    notSupported,    // this computer cannot do it (no hibernation, say)
    notSent,         // the program could not send the request at all
    unanswered,      // the system never answered whether it may run: nothing was asked
};

// What the system made of a power request.
struct PowerOutcome {
    enum class State {
        accepted,
        refused,
        // The system has not answered in the time the program waits before
        // telling the user: the request may still be carried out.
        notAnsweredYet,
    };
    State state = State::refused;
    PowerRefusal refusal = PowerRefusal::unexplained;  // when refused
    Text detail;  // the system's own words (GBK), only where no class fits

    bool accepted() const { return state == State::accepted; }
    bool refused() const { return state == State::refused; }
    bool notAnsweredYet() const { return state == State::notAnsweredYet; }

    static PowerOutcome acceptance() { return {State::accepted, PowerRefusal::unexplained, {}}; }
    static PowerOutcome refusalFor(PowerRefusal why, Text detail = {}) {
        return {State::refused, why, std::move(detail)};
    }
    static PowerOutcome noAnswerYet() {
        return {State::notAnsweredYet, PowerRefusal::unexplained, {}};
    }
};

// Asks the system for power action `code` (1..5), forced or not. The outcome
// is handed to `done` on the user-interface thread: at once by a system that
// answers at once, later by one that has to wait for an answer while the event
// loop runs on. `done` is called once, except after an outcome that is
// notAnsweredYet: then it is called a second time when the answer does come
// (accepted or refused), and not at all if it never comes. `done` may be empty.
using PowerRequest =
    std::function<void(int code, bool force, std::function<void(PowerOutcome)> done)>;

}  // namespace lz
