#include "timer_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "control_names.h"
#include "conversions.h"
#include "schedule.h"

namespace lz {
namespace {

constexpr int kTickMilliseconds = 1000;
const Text kStopCaption = "\xcd\xa3\xd6\xb9\xb6\xa8\xca\xb1\xc6\xf7(&D)";   // 停止定时器(&D)
const Text kStartCaption = "\xc6\xf4\xb6\xaf\xb6\xa8\xca\xb1\xc6\xf7(&E)";  // 启动定时器(&E)
const Text kStoppedText = "\xb6\xa8\xca\xb1\xc6\xf7\xd2\xd1\xcd\xa3\xd6\xb9";  // 定时器已停止

// The ticks one period of the timer stands for: a hidden window's longer
// periods end on a tick of the schedule's phase, the first maybe sooner.
std::int32_t ticksSpanned(int period) {
    return period <= kTickMilliseconds ? 1 : (period + kTickMilliseconds - 1) / kTickMilliseconds;
}

// From `left` ms to the end of a hidden period, the ms to the next tick of
// its phase (1 .. 1000).
int toNextPhaseTick(int left) { return (left - 1) % kTickMilliseconds + 1; }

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

TimerController::TimerController(const Clock& clock, PowerRequest performPowerAction,
                                 ScheduleWarnings& warnings)
    : clock_(clock), performPowerAction_(std::move(performPowerAction)), schedules_(warnings) {}

// A click acts on the schedule of the mode checked only, and reads only that
// mode's inputs: a running schedule of the other mode keeps its moment.
void TimerController::onStartStopClick(Controls& window) {
    const DateTime now = clock_.currentDateTime();
    if (window.checked(kCountdownRadio) != 0) {
        if (schedules_.running(Schedule::Countdown)) {
            stop(window, Schedule::Countdown);
            return;
        }
        start(window, Schedule::Countdown,
              computeCountdownTotal(window.text(kAmountBox), selectedItemValue(window, kUnitList)),
              now);
    } else if (window.checked(kAtTimeRadio) != 0) {
        if (schedules_.running(Schedule::AtTime)) {
            stop(window, Schedule::AtTime);
            return;
        }
        start(window, Schedule::AtTime,
              computeAtTimeTarget(window.text(kHourBox), selectedItemValue(window, kHalfDayList),
                                  window.text(kMinuteBox), ClockReading(now)),
              now);
    }
}

void TimerController::start(Controls& window, Schedule schedule, std::int32_t secondsToMoment,
                            DateTime now) {
    window.setPeriod(timerOf(schedule), kTickMilliseconds);
    window.setText(kStartStopButton, kStopCaption);
    schedules_.start(schedule, selectedItemValue(window, kActionList), secondsToMoment, now);
}

void TimerController::stop(Controls& window, Schedule schedule) {
    window.setPeriod(timerOf(schedule), 0);
    window.setText(kStartStopButton, kStartCaption);
    window.setText(kStatusBox, kStoppedText);
    schedules_.cancel(schedule);
}

void TimerController::showRemaining(Controls& window, std::int32_t seconds) {
    const RemainingParts parts = splitRemaining(seconds);
    window.setText(kStatusBox, formatCountdownText(parts.hours, parts.minutes, parts.seconds));
}

void TimerController::skipToNextChange(Controls& window, Schedule schedule, int toPhase) {
    const std::int64_t ticks = schedules_.ticksToNextChange(schedule);
    if (ticks <= 0) return;
    constexpr std::int64_t kLongest =
        std::numeric_limits<int>::max() / kTickMilliseconds * kTickMilliseconds;
    window.setPeriod(timerOf(schedule), static_cast<int>(std::min<std::int64_t>(
                                            toPhase + (ticks - 1) * kTickMilliseconds, kLongest)));
}

void TimerController::onTick(Controls& window, Schedule schedule, bool windowShown) {
    const std::string_view timer = timerOf(schedule);
    const ScheduleTick tick = schedules_.tick(schedule, selectedItemValue(window, kActionList),
                                              ticksSpanned(window.period(timer)));
    switch (tick.kind) {
        case ScheduleTick::Kind::Idle: return;
        case ScheduleTick::Kind::Show:
            showRemaining(window, tick.remainingSeconds);
            // A realisation that cannot tell when a timer ends its period
            // could not bring the ticks up to date at the showing.
            if (windowShown || window.millisecondsToElapse(timer) < 0)
                window.setPeriod(timer, kTickMilliseconds);
            else
                skipToNextChange(window, schedule, kTickMilliseconds);
            return;
        case ScheduleTick::Kind::Fire:
            if (tick.showedRemaining) showRemaining(window, tick.remainingSeconds);
            // The caption and the last remaining-time text stay as they are.
            // The timer stops before the request goes out: a system that
            // answers at once may have its outcome shown in a message box
            // whose loop goes on ticking. The outcome is not this schedule's
            // concern.
            window.setPeriod(timerOf(schedule), 0);
            if (performPowerAction_) performPowerAction_(tick.action, true, {});
            return;
    }
}

void TimerController::onResume(Controls& window, bool windowShown) {
    schedules_.resume(clock_.currentDateTime());
    if (windowShown) return;
    // The ticks now count from the wall clock: a period spanning ticks
    // counted before the sleep would count them twice.
    for (Schedule schedule : kSchedules) {
        const int left = window.millisecondsToElapse(timerOf(schedule));
        if (left > 0 && schedules_.running(schedule))
            skipToNextChange(window, schedule, toNextPhaseTick(left));
    }
}

void TimerController::onShown(Controls& window) {
    struct Catching {
        Schedule schedule;
        int toPhase;
    };
    std::vector<Catching> timers;
    for (Schedule schedule : kSchedules) {
        const std::string_view timer = timerOf(schedule);
        const int period = window.period(timer);
        const int left = window.millisecondsToElapse(timer);
        if (!schedules_.running(schedule) || period <= kTickMilliseconds || left <= 0) continue;
        const std::int32_t passed = ticksSpanned(period) - ticksSpanned(left);
        if (passed > 0) schedules_.tick(schedule, selectedItemValue(window, kActionList), passed);
        timers.push_back({schedule, toNextPhaseTick(left)});
    }
    // The schedule whose tick came last wrote 编辑框1 last.
    std::stable_sort(timers.begin(), timers.end(),
                     [](const Catching& a, const Catching& b) { return a.toPhase < b.toPhase; });
    for (const Catching& t : timers) {
        if (const auto shown = schedules_.lastShownRemaining(t.schedule))
            showRemaining(window, *shown);
        window.setPeriod(timerOf(t.schedule), t.toPhase);
    }
}

bool TimerController::cancel(Controls& window, Schedule schedule) {
    if (!schedules_.running(schedule)) return false;
    stop(window, schedule);
    return true;
}

bool TimerController::postpone(Controls&, Schedule schedule, std::int32_t seconds) {
    return schedules_.postpone(schedule, seconds);
}

ScheduleStatus TimerController::status(const Controls& window, Schedule schedule) const {
    ScheduleStatus status = schedules_.status(schedule, clock_.currentDateTime());
    if (status.running) status.action = selectedItemValue(window, kActionList);
    return status;
}

ScheduleStatus TimerController::status(Schedule schedule) const {
    return schedules_.status(schedule, clock_.currentDateTime());
}

}  // namespace lz
