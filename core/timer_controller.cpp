#include "timer_controller.h"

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

void TimerController::onTick(Controls& window, Schedule schedule) {
    const ScheduleTick tick = schedules_.tick(schedule, selectedItemValue(window, kActionList));
    switch (tick.kind) {
        case ScheduleTick::Kind::Idle: return;
        case ScheduleTick::Kind::Show: {
            const RemainingParts parts = splitRemaining(tick.remainingSeconds);
            window.setText(kStatusBox,
                           formatCountdownText(parts.hours, parts.minutes, parts.seconds));
            return;
        }
        case ScheduleTick::Kind::Fire:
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

void TimerController::onResume(Controls&) { schedules_.resume(clock_.currentDateTime()); }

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
