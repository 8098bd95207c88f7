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

}  // namespace

// A stopped mode starts with its counter from 0.
bool TimerController::toggle(Controls& window, std::string_view timer, std::int32_t& ticks,
                             WarningStage& warned) {
    if (window.period(timer) != 0) {
        stop(window, timer, warned);
        return false;
    }
    ticks = 0;
    window.setPeriod(timer, kTickMilliseconds);
    window.setText(kStartStopButton, kStopCaption);
    return true;
}

void TimerController::stop(Controls& window, std::string_view timer, WarningStage& warned) {
    window.setPeriod(timer, 0);
    window.setText(kStartStopButton, kStartCaption);
    window.setText(kStatusBox, kStoppedText);
    withdraw(window, timer, warned);
}

void TimerController::warn(Controls& window, std::string_view timer, std::int32_t remaining,
                           WarningStage& warned) {
    const WarningStage stage = warningStageFor(remaining);
    if (stage == warned) return;
    if (stage == WarningStage::None) {
        // A new at-time target put the action further off again.
        withdraw(window, timer, warned);
        return;
    }
    warned = stage;
    // A target already past fires at the next tick: no seconds are left.
    if (warnings_) warnings_->showWarning(window, timer, remaining < 0 ? 0 : remaining);
}

// The first tick shows `total` a second after the start and the action comes a
// second after the last: started with less than 60 s to go, the warning comes
// at once; otherwise the ticks bring it.
void TimerController::warnAtStart(Controls& window, std::string_view timer, std::int32_t total,
                                  WarningStage& warned) {
    if (total < kEarlyWarningSeconds) warn(window, timer, total, warned);
}

void TimerController::withdraw(Controls& window, std::string_view timer, WarningStage& warned) {
    if (warned == WarningStage::None) return;
    warned = WarningStage::None;
    if (warnings_) warnings_->withdrawWarning(window, timer);
}

TimerController::TimerController(const Clock& clock, PowerRequest performPowerAction)
    : clock_(clock), performPowerAction_(std::move(performPowerAction)) {}

void TimerController::onStartStopClick(Controls& window) {
    // Every click, in either mode, takes a fresh at-time target.
    state_.atTimeTargetSeconds = computeAtTimeTarget(
        window.text(kHourBox), selectedItemValue(window, kHalfDayList), window.text(kMinuteBox),
        clock_);
    if (window.checked(kCountdownRadio) != 0) {
        const bool started =
            toggle(window, kCountdownTimer, state_.countdownTicks, countdownWarned_);
        state_.countdownTotalSeconds =
            computeCountdownTotal(window.text(kAmountBox), selectedItemValue(window, kUnitList));
        if (started) warnAtStart(window, kCountdownTimer, state_.countdownTotalSeconds, countdownWarned_);
    } else if (window.checked(kAtTimeRadio) != 0) {
        if (toggle(window, kAtTimeTimer, state_.atTimeTicks, atTimeWarned_))
            warnAtStart(window, kAtTimeTimer, state_.atTimeTargetSeconds, atTimeWarned_);
    }
}

void TimerController::onCountdownWarningCancel(Controls& window) {
    if (window.period(kCountdownTimer) != 0) stop(window, kCountdownTimer, countdownWarned_);
}

void TimerController::onAtTimeWarningCancel(Controls& window) {
    if (window.period(kAtTimeTimer) != 0) stop(window, kAtTimeTimer, atTimeWarned_);
}

void TimerController::onCountdownTick(Controls& window) {
    tick(window, kCountdownTimer, state_.countdownTotalSeconds, state_.countdownTicks,
         countdownWarned_);
}

void TimerController::onAtTimeTick(Controls& window) {
    tick(window, kAtTimeTimer, state_.atTimeTargetSeconds, state_.atTimeTicks, atTimeWarned_);
}

void TimerController::tick(Controls& window, std::string_view timer, std::int32_t total,
                           std::int32_t& ticks, WarningStage& warned) {
    if (ticks > total) {
        // Fires with the action chosen now, not the one chosen at the start; the
        // caption and the last remaining-time text stay as they are. The
        // warning goes before the action is asked for, and the timer stops
        // before the request goes out: a system that answers at once may have
        // its outcome shown in a message box whose loop goes on ticking. The
        // outcome is not this schedule's concern.
        withdraw(window, timer, warned);
        const int code = selectedItemValue(window, kActionList);
        window.setPeriod(timer, 0);
        if (performPowerAction_) performPowerAction_(code, true, {});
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
    warn(window, timer, state_.remainingSeconds, warned);
}

}  // namespace lz
