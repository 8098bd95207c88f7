#pragma once

#include <cstdint>
#include <string_view>

#include "control_names.h"

namespace lz {

// How near a running schedule is to its action, as the warning before it
// tells: from 60 remaining seconds on, and again, replaced, from 10 on.
enum class WarningStage { None, Early, Final };

inline constexpr std::int32_t kEarlyWarningSeconds = 60;
inline constexpr std::int32_t kFinalWarningSeconds = 10;
// 推迟10分钟 on a warning moves the schedule's moment this much later.
inline constexpr std::int32_t kPostponeSeconds = 600;

constexpr WarningStage warningStageFor(std::int32_t remainingSeconds) {
    if (remainingSeconds <= kFinalWarningSeconds) return WarningStage::Final;
    if (remainingSeconds <= kEarlyWarningSeconds) return WarningStage::Early;
    return WarningStage::None;
}

// The two schedules of the main window.
enum class Schedule { Countdown, AtTime };

// The timer that runs the schedule.
constexpr std::string_view timerOf(Schedule schedule) {
    return schedule == Schedule::Countdown ? kCountdownTimer : kAtTimeTimer;
}

// Where the timer controller sends the warning of a schedule. It only says
// what to show and when; the schedule's timing never depends on it. Both calls
// come from within a handler of the controller, on the window it was given.
class ScheduleWarnings {
public:
    virtual ~ScheduleWarnings() = default;
    // Shows the schedule's warning, or replaces the one already shown.
    // `secondsToMoment`: from now to the schedule's moment (its countdown's end
    // or its clock time), never below 0.
    virtual void showWarning(Schedule schedule, std::int32_t secondsToMoment) = 0;
    virtual void withdrawWarning(Schedule schedule) = 0;
};

}  // namespace lz
