#pragma once

#include <cstdint>

#include "date_time.h"
#include "schedule_kind.h"

namespace lz {

// What one schedule is doing now, as the window, the command line and the
// session interface all report it. A stopped schedule is `running == false`
// and its other fields say nothing.
struct ScheduleStatus {
    Schedule schedule = Schedule::Countdown;
    bool running = false;
    // The action code (1..5) it will carry out: the one 组合框1 shows now.
    int action = 0;
    // The moment of the action as told to the user: a local wall-clock time.
    DateTime moment = 0;
    // Whole seconds from now to `moment`, never below 0.
    std::int32_t secondsLeft = 0;
    WarningStage warning = WarningStage::None;
    // What 推迟 has added to the moment since the schedule started.
    std::int32_t postponedSeconds = 0;
};

}  // namespace lz
