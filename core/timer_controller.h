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
    // A tick of the timer that runs `schedule`.
    void onTick(Controls& window, Schedule schedule);
    // The machine woke from sleep, during which no tick came (ScheduleModel::resume).
    void onResume(Controls& window);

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

    const Clock& clock_;
    PowerRequest performPowerAction_;
    ScheduleModel schedules_;
};

}  // namespace lz
