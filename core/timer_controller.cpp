#include "timer_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "control_names.h"
#include "conversions.h"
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

// One reading of the clock for a whole click, so that the at-time target and
// the start moment are taken from the same second.
class ClockReading final : public Clock {
public:
    explicit ClockReading(DateTime moment) : moment_(moment) {}
    DateTime currentDateTime() const override { return moment_; }

private:
    DateTime moment_;
};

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
    const DateTime now = clock_.currentDateTime();
    // Every click, in either mode, takes a fresh at-time target.
    state_.atTimeTargetSeconds = computeAtTimeTarget(
        window.text(kHourBox), selectedItemValue(window, kHalfDayList), window.text(kMinuteBox),
        ClockReading(now));
    if (window.checked(kCountdownRadio) != 0) {
        const bool started =
            toggle(window, kCountdownTimer, state_.countdownTicks, countdownWarned_);
        if (started) countdownStartedAt_ = now;
        state_.countdownTotalSeconds =
            computeCountdownTotal(window.text(kAmountBox), selectedItemValue(window, kUnitList));
        if (started) warnAtStart(window, kCountdownTimer, state_.countdownTotalSeconds, countdownWarned_);
    } else if (window.checked(kAtTimeRadio) != 0) {
        if (toggle(window, kAtTimeTimer, state_.atTimeTicks, atTimeWarned_)) {
            atTimeStartedAt_ = now;
            warnAtStart(window, kAtTimeTimer, state_.atTimeTargetSeconds, atTimeWarned_);
        }
    }
}

void TimerController::onResume(Controls& window) {
    resume(window, kCountdownTimer, countdownStartedAt_, state_.countdownTotalSeconds,
           state_.countdownTicks, countdownWarned_);
    resume(window, kAtTimeTimer, atTimeStartedAt_, state_.atTimeTargetSeconds,
           state_.atTimeTicks, atTimeWarned_);
}

// Tick k after the start finds the counter at k - 1 and leaves it at k, so a
// counter of the seconds since the start is where the ticks would stand had
// the machine not slept. The counter is the same one a click in the other
// mode leaves running; a later total (a new at-time target) then counts from
// the same start, as the ticks would have.
void TimerController::resume(Controls& window, std::string_view timer, DateTime startedAt,
                             std::int32_t total, std::int32_t& ticks, WarningStage& warned) {
    if (window.period(timer) == 0) return;
    const std::int64_t elapsed = secondsBetween(clock_.currentDateTime(), startedAt);
    const std::int64_t latest = static_cast<std::int64_t>(total) - kEarlyWarningSeconds;
    ticks = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::min(elapsed, latest), std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()));
    const auto remaining =
        static_cast<std::int32_t>(static_cast<std::int64_t>(total) - static_cast<std::int64_t>(ticks));
    // A warning shown before the sleep told another moment: it is shown anew.
    if (warningStageFor(remaining) != WarningStage::None) warned = WarningStage::None;
    warn(window, timer, remaining, warned);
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
