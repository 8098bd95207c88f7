#pragma once

#include <functional>
#include <utility>

#include "core/power_request.h"

namespace lz::power {

// Hands the outcomes of one request to its `done` as PowerRequest promises:
// the first answer (accepted or refused) once, and "not answered yet" at most
// once before it. Whatever comes after the answer, or a second "not answered
// yet" (the request stopped listening without an answer), is no news.
class OutcomeRelay {
public:
    explicit OutcomeRelay(std::function<void(PowerOutcome)> done) : done_(std::move(done)) {}

    void tell(const PowerOutcome& outcome) {
        if (answered_) return;
        if (outcome.notAnsweredYet()) {
            if (std::exchange(toldNotYet_, true)) return;
        } else {
            answered_ = true;
        }
        if (done_) done_(outcome);
    }

private:
    std::function<void(PowerOutcome)> done_;
    bool toldNotYet_ = false;
    bool answered_ = false;
};

}  // namespace lz::power
