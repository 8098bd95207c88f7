#pragma once

#include <cstdint>
#include <optional>

#include "core/command_line.h"
#include "core/schedule_warning.h"
#include "registered_window.h"

namespace lz::ui {

// A schedule asked for from outside the window: a countdown of `seconds` or
// a clock time, with an action or the one the window shows.
struct ScheduleEntry {
    Schedule schedule = Schedule::Countdown;
    std::int32_t seconds = 0;  // countdown
    ClockTime at;              // at-time; the window holds whole minutes
    std::optional<PowerAction> action;
};

// Enters the schedule in the main window as the user would: the mode's radio
// button, its fields, the action list, then a press of 按钮1, and a second
// one first when that mode already runs (which stops it), so that it starts
// anew. The window's own rules and handlers do the rest: its inputs switch,
// its range rules apply, its warnings and postponing follow.
void enterSchedule(RegisteredWindow& main, const ScheduleEntry& entry);

}  // namespace lz::ui
