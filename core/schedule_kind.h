#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lz {

// The kinds of schedule the program runs, each at most once at a time. A kind
// is an index into the schedule model's values: a new kind is one more
// enumerator here and in `kSchedules`, in the same order.
enum class Schedule { Countdown, AtTime };

inline constexpr std::array kSchedules = {Schedule::Countdown, Schedule::AtTime};
inline constexpr std::size_t kScheduleCount = kSchedules.size();

constexpr std::size_t indexOf(Schedule schedule) { return static_cast<std::size_t>(schedule); }

static_assert([] {
    for (std::size_t i = 0; i < kScheduleCount; ++i)
        if (indexOf(kSchedules[i]) != i) return false;
    return true;
}());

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

// Where the schedule model sends the warning of a schedule. It only says what
// to show and when; the schedule's timing never depends on it. Both calls come
// from within an operation of the model.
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
