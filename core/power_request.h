#pragma once

#include <functional>

#include "text.h"

namespace lz {

// What the system made of a power request.
struct PowerOutcome {
    bool accepted = false;
    Text reason;  // the system's own words about a refusal, when it gave any
};

// Asks the system for power action `code` (1..5), forced or not. The outcome
// is handed to `done` on the user-interface thread: at once by a system that
// answers at once, later by one that has to wait for an answer while the event
// loop runs on. `done` may be empty.
using PowerRequest =
    std::function<void(int code, bool force, std::function<void(PowerOutcome)> done)>;

}  // namespace lz
