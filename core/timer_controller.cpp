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
// Adds postponements: never past the top of the range, where a wrap would
// make a moment put off into one already gone.
std::int32_t laterBy(std::int32_t seconds, std::int32_t more) {
    const std::int64_t sum = std::int64_t{seconds} + more;
    return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(sum);
}

}  // namespace

WarningStage& TimerController::warned(Schedule schedule) {
    return schedule == Schedule::Countdown ? countdownWarned_ : atTimeWarned_;
}

// A stopped mode starts with its counter from 0.
bool TimerController::toggle(Controls& window, Schedule schedule, std::int32_t& ticks) {
    const std::string_view timer = timerOf(schedule);
    if (window.period(timer) != 0) {
        stop(window, schedule);
        return false;
    }
    ticks = 0;
    window.setPeriod(timer, kTickMilliseconds);
    window.setText(kStartStopButton, kStopCaption);
    return true;
}

void TimerController::stop(Controls& window, Schedule schedule) {
    window.setPeriod(timerOf(schedule), 0);
    window.setText(kStartStopButton, kStartCaption);
    window.setText(kStatusBox, kStoppedText);
    withdraw(schedule);
}

// The ticks go on counting; only the moment they count towards moves, so the
// next tick shows the new remaining time and the warnings come again.
void TimerController::postpone(Controls& window, Schedule schedule, std::int32_t& total,
                               std::int32_t seconds) {
    if (window.period(timerOf(schedule)) == 0 || seconds <= 0) return;
    total = laterBy(total, seconds);
    std::int32_t& postponed =
        schedule == Schedule::AtTime ? atTimePostponedSeconds_ : countdownPostponedSeconds_;
    postponed = laterBy(postponed, seconds);
    withdraw(schedule);
}

void TimerController::warn(Schedule schedule, std::int32_t remaining,
                           std::int32_t secondsToMoment) {
    const WarningStage stage = warningStageFor(remaining);
    WarningStage& shown = warned(schedule);
    if (stage == shown) return;
    if (stage == WarningStage::None) {
        // A new at-time target put the action further off again.
        withdraw(schedule);
        return;
    }
    shown = stage;
    // A target already past fires at the next tick: its moment is now.
    warnings_.showWarning(schedule, secondsToMoment < 0 ? 0 : secondsToMoment);
}

// The first tick shows `total` a second after the start and the action comes a
// second after the last: started with less than 60 s to go, the warning comes
// at once; otherwise the ticks bring it.
void TimerController::warnAtStart(Schedule schedule, std::int32_t total) {
    if (total < kEarlyWarningSeconds) warn(schedule, total, total);
}

void TimerController::withdraw(Schedule schedule) {
    WarningStage& shown = warned(schedule);
    if (shown == WarningStage::None) return;
    shown = WarningStage::None;
    warnings_.withdrawWarning(schedule);
}

TimerController::TimerController(const Clock& clock, PowerRequest performPowerAction,
                                 ScheduleWarnings& warnings)
    : clock_(clock), performPowerAction_(std::move(performPowerAction)), warnings_(warnings) {}

void TimerController::onStartStopClick(Controls& window) {
    const DateTime now = clock_.currentDateTime();
    // Every click, in either mode, takes a fresh at-time target; a running
    // at-time schedule keeps what it was postponed by.
    if (window.period(kAtTimeTimer) == 0) atTimePostponedSeconds_ = 0;
    state_.atTimeTargetSeconds =
        laterBy(computeAtTimeTarget(window.text(kHourBox), selectedItemValue(window, kHalfDayList),
                                    window.text(kMinuteBox), ClockReading(now)),
                atTimePostponedSeconds_);
    if (window.checked(kCountdownRadio) != 0) {
        const bool started = toggle(window, Schedule::Countdown, state_.countdownTicks);
        if (started) {
            countdownStartedAt_ = now;
            countdownPostponedSeconds_ = 0;
        }
        state_.countdownTotalSeconds =
            computeCountdownTotal(window.text(kAmountBox), selectedItemValue(window, kUnitList));
        if (started) warnAtStart(Schedule::Countdown, state_.countdownTotalSeconds);
    } else if (window.checked(kAtTimeRadio) != 0) {
        if (toggle(window, Schedule::AtTime, state_.atTimeTicks)) {
            atTimeStartedAt_ = now;
            warnAtStart(Schedule::AtTime, state_.atTimeTargetSeconds);
        }
    }
}

void TimerController::onResume(Controls& window) {
    resume(window, Schedule::Countdown, countdownStartedAt_, state_.countdownTotalSeconds,
           state_.countdownTicks);
    resume(window, Schedule::AtTime, atTimeStartedAt_, state_.atTimeTargetSeconds,
           state_.atTimeTicks);
}

// Tick k after the start finds the counter at k - 1 and leaves it at k, so a
// counter of the seconds since the start is where the ticks would stand had
// the machine not slept. The counter is the same one a click in the other
// mode leaves running; a later total (a new at-time target) then counts from
// the same start, as the ticks would have.
void TimerController::resume(Controls& window, Schedule schedule, DateTime startedAt,
                             std::int32_t total, std::int32_t& ticks) {
    if (window.period(timerOf(schedule)) == 0) return;
    const std::int64_t elapsed = secondsBetween(clock_.currentDateTime(), startedAt);
    const std::int64_t latest = static_cast<std::int64_t>(total) - kEarlyWarningSeconds;
    ticks = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::min(elapsed, latest), std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max()));
    const auto remaining = static_cast<std::int32_t>(static_cast<std::int64_t>(total) -
                                                     static_cast<std::int64_t>(ticks));
    // A warning shown before the sleep told another moment: it is shown anew.
    if (warningStageFor(remaining) != WarningStage::None) warned(schedule) = WarningStage::None;
    // The next tick, within a second, shows `remaining`: that is the moment's distance.
    warn(schedule, remaining, remaining);
}

void TimerController::onCountdownWarningCancel(Controls& window) {
    if (window.period(kCountdownTimer) != 0) stop(window, Schedule::Countdown);
}

void TimerController::onAtTimeWarningCancel(Controls& window) {
    if (window.period(kAtTimeTimer) != 0) stop(window, Schedule::AtTime);
}

void TimerController::onCountdownWarningPostpone(Controls& window) {
    postponeBy(window, Schedule::Countdown, kPostponeSeconds);
}

void TimerController::onAtTimeWarningPostpone(Controls& window) {
    postponeBy(window, Schedule::AtTime, kPostponeSeconds);
}

void TimerController::postponeBy(Controls& window, Schedule schedule, std::int32_t seconds) {
    postpone(
        window, schedule,
        schedule == Schedule::Countdown ? state_.countdownTotalSeconds : state_.atTimeTargetSeconds,
        seconds);
}

DateTime TimerController::startedAt(Schedule schedule) const {
    return schedule == Schedule::Countdown ? countdownStartedAt_ : atTimeStartedAt_;
}

WarningStage TimerController::warningOf(Schedule schedule) const {
    return schedule == Schedule::Countdown ? countdownWarned_ : atTimeWarned_;
}

std::int32_t TimerController::postponedSecondsOf(Schedule schedule) const {
    return schedule == Schedule::Countdown ? countdownPostponedSeconds_ : atTimePostponedSeconds_;
}

void TimerController::onCountdownTick(Controls& window) {
    tick(window, Schedule::Countdown, state_.countdownTotalSeconds, state_.countdownTicks);
}

void TimerController::onAtTimeTick(Controls& window) {
    tick(window, Schedule::AtTime, state_.atTimeTargetSeconds, state_.atTimeTicks);
}

void TimerController::tick(Controls& window, Schedule schedule, std::int32_t total,
                           std::int32_t& ticks) {
    const std::string_view timer = timerOf(schedule);
    if (ticks > total) {
        // Fires with the action chosen now, not the one chosen at the start; the
        // caption and the last remaining-time text stay as they are. The
        // warning goes before the action is asked for, and the timer stops
        // before the request goes out: a system that answers at once may have
        // its outcome shown in a message box whose loop goes on ticking. The
        // outcome is not this schedule's concern.
        withdraw(schedule);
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
    // The warning tells the schedule's moment, start + total: a second nearer
    // than the remaining time shown now. The action itself comes two ticks
    // after that moment, as every schedule's does.
    warn(schedule, state_.remainingSeconds,
         truncateToInt(static_cast<double>(total) - static_cast<double>(ticks)));
}

}  // namespace lz
