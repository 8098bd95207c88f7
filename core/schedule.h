#pragma once

#include <cstdint>

#include "clock.h"
#include "text.h"

namespace lz {

// Turns what the user entered into whole seconds, and remaining seconds back
// into the text the window shows while a schedule runs.

// Toward zero; beyond the 32-bit range it saturates, an undefined number gives 0.
std::int32_t truncateToInt(double value);

// Amount text and the unit's item value (3600, 60, anything else: seconds).
// Totals beyond the 32-bit range are clamped to its ends.
std::int32_t computeCountdownTotal(const Text& amount, std::int32_t unitItemValue);

// Seconds from now to the next moment with the entered wall-clock time: today
// when it has not passed (0 for the current second), else tomorrow.
std::int32_t computeAtTimeTarget(const Text& hour, std::int32_t halfDayItemValue,
                                 const Text& minute, const Clock& clock);

struct RemainingParts {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
};
RemainingParts splitRemaining(std::int32_t remaining);

Text formatCountdownText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

}  // namespace lz
