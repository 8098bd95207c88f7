#pragma once

#include <string_view>

#include "core/power_request.h"

namespace lz::power {

// What a D-Bus error reply (or a call the bus could not deliver) means for a
// power request, told apart by the error's name alone.
struct DBusErrorClass {
    PowerOutcome::State state;  // refused, or notAnsweredYet for a reply that did not come
    PowerRefusal refusal;       // unexplained where no class fits
};

DBusErrorClass classifyDBusError(std::string_view errorName);

}  // namespace lz::power
