#include "timer_controller.h"

#include <string_view>
#include <utility>

#include "control_names.h"
#include "schedule.h"

namespace lz {
namespace {

constexpr int kTickMilliseconds = 1000;
const Text kStopCaption = "\xcd\xa3\xd6\xb9\xb6\xa8\xca\xb1\xc6\xf7(&D)";   // 停止定时器(&D)
const Text kStartCaption = "\xc6\xf4\xb6\xaf\xb6\xa8\xca\xb1\xc6\xf7(&E)";  // 启动定时器(&E)
const Text kStoppedText = "\xb6\xa8\xca\xb1\xc6\xf7\xd2\xd1\xcd\xa3\xd6\xb9";  // 定时器已停止

int selectedItemValue(const Controls& window, std::string_view list) {
    return window.itemValueAt(list, window.currentSelection(list));
}

// Starts a stopped mode (its counter from 0) or stops a running one.
void toggle(Controls& window, std::string_view timer, std::int32_t& ticks) {
    if (window.period(timer) == 0) {
        ticks = 0;
        window.setPeriod(timer, kTickMilliseconds);
        window.setText(kStartStopButton, kStopCaption);
    } else {
        window.setPeriod(timer, 0);
        window.setText(kStartStopButton, kStartCaption);
        window.setText(kStatusBox, kStoppedText);
    }
}

}  // namespace

TimerController::TimerController(const Clock& clock, PowerRequest performPowerAction)
    : clock_(clock), performPowerAction_(std::move(performPowerAction)) {}

void TimerController::onStartStopClick(Controls& window) {
    // Every click, in either mode, takes a fresh at-time target.
    state_.atTimeTargetSeconds = computeAtTimeTarget(
        window.text(kHourBox), selectedItemValue(window, kHalfDayList), window.text(kMinuteBox),
        clock_);
    if (window.checked(kCountdownRadio) != 0) {
        toggle(window, kCountdownTimer, state_.countdownTicks);
        state_.countdownTotalSeconds =
            computeCountdownTotal(window.text(kAmountBox), selectedItemValue(window, kUnitList));
    } else if (window.checked(kAtTimeRadio) != 0) {
        toggle(window, kAtTimeTimer, state_.atTimeTicks);
    }
}

void TimerController::onCountdownTick(Controls& window) {
    tick(window, kCountdownTimer, state_.countdownTotalSeconds, state_.countdownTicks);
}

void TimerController::onAtTimeTick(Controls& window) {
    tick(window, kAtTimeTimer, state_.atTimeTargetSeconds, state_.atTimeTicks);
}

void TimerController::tick(Controls& window, std::string_view timer, std::int32_t total,
                           std::int32_t& ticks) {
    if (ticks > total) {
        // Fires with the action chosen now, not the one chosen at the start; the
        // caption and the last remaining-time text stay as they are.
        const int code = selectedItemValue(window, kActionList);
        if (performPowerAction_) performPowerAction_(code, true);
        window.setPeriod(timer, 0);
        return;
    }
    state_.remainingSeconds =
        truncateToInt(static_cast<double>(total) - static_cast<double>(ticks));
    const RemainingParts parts = splitRemaining(state_.remainingSeconds);
    state_.remainHours = parts.hours;
    state_.remainMinutes = parts.minutes;
    state_.remainSecondsPart = parts.seconds;
    // Wraps rather than overflows on a count that never fires.
    ticks = static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks) + 1u);
    window.setText(kStatusBox, formatCountdownText(parts.hours, parts.minutes, parts.seconds));
}

}  // namespace lz
