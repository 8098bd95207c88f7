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
    TimerController(const Clock& clock, PowerRequest performPowerAction);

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

    // Where warnings before an action go; none by default.
    void setWarnings(ScheduleWarnings* warnings) { warnings_ = warnings; }

    const ScheduleState& state() const { return state_; }

private:
    // One tick of either mode: total T, counter K and the mode's timer.
    void tick(Controls& window, std::string_view timer, std::int32_t total, std::int32_t& ticks,
              WarningStage& warned);
    // Starts a stopped mode or stops a running one; true when it started.
    bool toggle(Controls& window, std::string_view timer, std::int32_t& ticks, WarningStage& warned);
    void stop(Controls& window, std::string_view timer, WarningStage& warned);
    // Shows, replaces or withdraws the mode's warning as the remaining seconds say.
    void warn(Controls& window, std::string_view timer, std::int32_t remaining, WarningStage& warned);
    void warnAtStart(Controls& window, std::string_view timer, std::int32_t total, WarningStage& warned);
    void withdraw(Controls& window, std::string_view timer, WarningStage& warned);
    void resume(Controls& window, std::string_view timer, DateTime startedAt, std::int32_t total,
                std::int32_t& ticks, WarningStage& warned);

    const Clock& clock_;
    PowerRequest performPowerAction_;
    ScheduleState state_;
    ScheduleWarnings* warnings_ = nullptr;
    // The warning each mode shows now.
    WarningStage countdownWarned_ = WarningStage::None;
    WarningStage atTimeWarned_ = WarningStage::None;
    // The wall-clock moment of each mode's start click, read only on a resume.
    DateTime countdownStartedAt_ = 0;
    DateTime atTimeStartedAt_ = 0;
};

}  // namespace lz
