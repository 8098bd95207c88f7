#pragma once

#include <cstdint>

#include "clock.h"
#include "controls.h"
#include "power_request.h"
#include "schedule_model.h"
#include "schedule_status.h"
#include "schedule_warning.h"

namespace lz {

// Binds the main window's controls to the schedule model: 按钮1 starts and
// stops the schedule of the mode checked (单选框1 countdown, 单选框2 at-time)
// with the inputs read at the click; each schedule's timer (时钟2, 时钟3) runs
// while it runs, and its ticks write 编辑框1; a schedule fires with the action
// 组合框1 shows then.
class TimerController {
public:
    // Warnings before an action go to `warnings`, which outlives the controller.
    TimerController(const Clock& clock, PowerRequest performPowerAction,
                    ScheduleWarnings& warnings);

    void onStartStopClick(Controls& window);
    // A tick of the timer that runs `schedule`. While the window is hidden
    // nobody reads 编辑框1: the timer then ends its period only at the tick
    // that changes more than the remaining time, and that one period stands
    // for all the ticks it spans.
    void onTick(Controls& window, Schedule schedule, bool windowShown);
    // The machine woke from sleep, during which no tick came (ScheduleModel::resume).
    void onResume(Controls& window, bool windowShown);
    // The window shows again: the ticks a hidden timer spans so far are
    // counted, 编辑框1 shows where they stand, and each timer ticks every
    // second again in its own phase.
    void onShown(Controls& window);

    // Stops a running schedule as a stop click does (取消 on its warning);
    // false when it does not run.
    bool cancel(Controls& window, Schedule schedule);
    // Moves a running schedule's moment `seconds` later (推迟10分钟 on its
    // warning: 600); false when it does not run.
    bool postpone(Controls& window, Schedule schedule, std::int32_t seconds);

    // The schedule as it stands now, with the action 组合框1 of `window` shows.
    ScheduleStatus status(const Controls& window, Schedule schedule) const;
    // The same without a window: the action last handed to the model.
    ScheduleStatus status(Schedule schedule) const;

private:
    void start(Controls& window, Schedule schedule, std::int32_t secondsToMoment, DateTime now);
    void stop(Controls& window, Schedule schedule);
    void showRemaining(Controls& window, std::int32_t seconds);
    // While hidden: the period up to the schedule's next change, the first
    // `toPhase` ms up to the next tick of the schedule's phase.
    void skipToNextChange(Controls& window, Schedule schedule, int toPhase);

    const Clock& clock_;
    PowerRequest performPowerAction_;
    ScheduleModel schedules_;
};

}  // namespace lz
