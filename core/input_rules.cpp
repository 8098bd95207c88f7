#include "input_rules.h"

#include "control_names.h"
#include "conversions.h"

namespace lz {
namespace {

// The smallest step down that still leaves an amount above 1.
constexpr double kAmountStepMargin = 0.0000001;

// Writes the nearer bound over a text whose integer lies outside [low, high].
// The upper test reads the text again: a lower correction has rewritten it.
void keepInRange(Controls& window, std::string_view box, std::int32_t low, std::int32_t high) {
    if (toInteger(window.text(box)) < low) {
        window.setText(box, toText(low));
    } else if (toInteger(window.text(box)) > high) {
        window.setText(box, toText(high));
    }
}

}  // namespace

// Each write below raises the box's content-changed event before it returns, so
// the rule runs again on the text it wrote; the texts written satisfy the rule,
// which ends the chain after one correction.

void onAmountTextChanged(Controls& window) {
    if (toInteger(window.text(kAmountBox)) < 1) window.setText(kAmountBox, "1");
}

void onHourTextChanged(Controls& window) { keepInRange(window, kHourBox, 1, 12); }

void onMinuteTextChanged(Controls& window) { keepInRange(window, kMinuteBox, 0, 59); }

void onAmountStep(Controls& window, int direction) {
    const double amount = toNumber(window.text(kAmountBox));
    if (direction == 1) {
        window.setText(kAmountBox, toText(amount + 1.0));
    } else if (amount - 1.0 > kAmountStepMargin) {
        window.setText(kAmountBox, toText(amount - 1.0));
    }
}

void onHourStep(Controls& window, int direction) {
    const std::int32_t hour = toInteger(window.text(kHourBox));
    if (direction == 1) {
        if (hour < 12) window.setText(kHourBox, toText(hour + 1.0));
    } else if (hour > 1) {
        window.setText(kHourBox, toText(hour - 1.0));
    }
}

void onMinuteStep(Controls& window, int direction) {
    const std::int32_t minute = toInteger(window.text(kMinuteBox));
    if (direction == 1) {
        // At the top the minute is written again (as "59"), unlike the hour.
        window.setText(kMinuteBox, minute >= 59 ? Text("59") : toText(minute + 1.0));
    } else if (minute > 0) {
        window.setText(kMinuteBox, toText(minute - 1.0));
    }
}

}  // namespace lz
