#pragma once

#include "core/power_request.h"
#include "core/text.h"

namespace lz::ui {

// What the user is told about the outcome of power action `action` (its entry
// text in the action list): the refusal with its reason in words a user
// knows, the system's own words only where no reason of ours fits, or that the
// system has not answered yet. Empty for an accepted request: nothing to tell.
Text powerOutcomeMessage(const Text& action, const PowerOutcome& outcome);

}  // namespace lz::ui
