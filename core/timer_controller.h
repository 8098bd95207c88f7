#pragma once

#include <cstdint>
#include <string_view>

#include "clock.h"
#include "controls.h"
#include "schedule_warning.h"
#include "power_request.h"

namespace lz {

// The eight integers a running program keeps between events.
struct ScheduleState {
    std::int32_t countdownTotalSeconds = 0;
    std::int32_t atTimeTargetSeconds = 0;
    std::int32_t countdownTicks = 0;
    std::int32_t atTimeTicks = 0;
    std::int32_t remainingSeconds = 0;
    std::int32_t remainHours = 0;
    std::int32_t remainMinutes = 0;
    std::int32_t remainSecondsPart = 0;
};

// Starts and stops the two schedules from 按钮1 and counts their one-second
// ticks (时钟2 countdown, 时钟3 at-time); fires the action chosen in 组合框1.
class TimerController {
public:
    // Warnings before an action go to `warnings`, which outlives the controller.
    TimerController(const Clock& clock, PowerRequest performPowerAction,
                    ScheduleWarnings& warnings);

    void onStartStopClick(Controls& window);
    void onCountdownTick(Controls& window);
    void onAtTimeTick(Controls& window);

    // 取消 on a schedule's warning: stops that schedule as a stop click does;
    // nothing when it no longer runs.
    void onCountdownWarningCancel(Controls& window);
    void onAtTimeWarningCancel(Controls& window);

    // The machine woke from sleep, during which no tick came. Each running
    // schedule takes its remaining time from the wall clock instead: its tick
    // counter becomes the whole seconds since its start click, so the moment
    // stays start + total (at-time: the target). A schedule left with less
    // than 60 s, or whose moment passed while asleep, gets 60 s from the wake
    // with its warning shown at once, so it never acts on waking unannounced.
    void onResume(Controls& window);

    // 推迟10分钟 on a schedule's warning: its moment moves 600 s later (the
    // countdown's total or the at-time target grows), the warning goes and
    // comes again before the new moment; nothing when it no longer runs.
    void onCountdownWarningPostpone(Controls& window);
    void onAtTimeWarningPostpone(Controls& window);

    // A running schedule's moment moved `seconds` later, as 推迟10分钟 moves
    // it by 600; nothing when the schedule does not run.
    void postponeBy(Controls& window, Schedule schedule, std::int32_t seconds);

    // The warning a schedule shows now, and what postponing has added to its
    // moment since its start.
    WarningStage warningOf(Schedule schedule) const;
    std::int32_t postponedSecondsOf(Schedule schedule) const;
    // The wall-clock moment of the schedule's start click.
    DateTime startedAt(Schedule schedule) const;

    const ScheduleState& state() const { return state_; }

private:
    // One tick of either schedule: total T and counter K.
    void tick(Controls& window, Schedule schedule, std::int32_t total, std::int32_t& ticks);
    // Starts a stopped mode or stops a running one; true when it started.
    bool toggle(Controls& window, Schedule schedule, std::int32_t& ticks);
    void stop(Controls& window, Schedule schedule);
    void postpone(Controls& window, Schedule schedule, std::int32_t& total, std::int32_t seconds);
    // Shows, replaces or withdraws the mode's warning as the remaining seconds
    // say; `secondsToMoment` is what the warning tells.
    void warn(Schedule schedule, std::int32_t remaining, std::int32_t secondsToMoment);
    void warnAtStart(Schedule schedule, std::int32_t total);
    void withdraw(Schedule schedule);
    WarningStage& warned(Schedule schedule);
    void resume(Controls& window, Schedule schedule, DateTime startedAt, std::int32_t total,
                std::int32_t& ticks);

    const Clock& clock_;
    PowerRequest performPowerAction_;
    ScheduleWarnings& warnings_;
    ScheduleState state_;
    // The warning each mode shows now.
    WarningStage countdownWarned_ = WarningStage::None;
    WarningStage atTimeWarned_ = WarningStage::None;
    // The wall-clock moment of each mode's start click, read only on a resume.
    DateTime countdownStartedAt_ = 0;
    DateTime atTimeStartedAt_ = 0;
    // What 推迟10分钟 added to the running at-time schedule: a click in the
    // other mode takes a fresh target and must not undo it.
    std::int32_t atTimePostponedSeconds_ = 0;
    // What postponing added to the running countdown's total.
    std::int32_t countdownPostponedSeconds_ = 0;
};

}  // namespace lz
