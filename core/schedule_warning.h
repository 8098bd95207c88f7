#pragma once

#include <optional>
#include <string_view>

#include "control_names.h"
#include "schedule_kind.h"

namespace lz {

// The main window's timer that runs each kind of schedule; its events (ticks,
// 取消 and 推迟10分钟 on the warning) name the schedule they concern.
constexpr std::string_view timerOf(Schedule schedule) {
    return schedule == Schedule::Countdown ? kCountdownTimer : kAtTimeTimer;
}

constexpr std::optional<Schedule> scheduleOfTimer(std::string_view timer) {
    for (Schedule schedule : kSchedules)
        if (timerOf(schedule) == timer) return schedule;
    return std::nullopt;
}

}  // namespace lz
