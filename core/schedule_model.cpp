#include "schedule_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "civil_date.h"
#include "conversions.h"
#include "schedule.h"

namespace lz {
namespace {

constexpr std::int32_t clampToInt(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Never past the top of the range, where a wrap would make a moment put off
// into one already gone.
constexpr std::int32_t laterBy(std::int32_t seconds, std::int32_t more) {
    return clampToInt(std::int64_t{seconds} + more);
}

std::int32_t difference(std::int32_t total, std::int32_t ticks) {
    return truncateToInt(static_cast<double>(total) - static_cast<double>(ticks));
}

}  // namespace

void ScheduleModel::start(Schedule schedule, int action, std::int32_t secondsToMoment,
                          DateTime now) {
    withdraw(schedule);
    entry(schedule) = Entry{.running = true,
                            .action = action,
                            .total = secondsToMoment,
                            .ticks = 0,
                            .startedAt = now,
                            .postponedSeconds = 0,
                            .warning = WarningStage::None};
    // The first tick shows `total` a second after the start and the action
    // comes a second after the last: started with less than 60 s to go, the
    // warning comes at once; otherwise the ticks bring it.
    if (secondsToMoment < kEarlyWarningSeconds) warn(schedule, secondsToMoment, secondsToMoment);
}

ScheduleTick ScheduleModel::tick(Schedule schedule, int action, std::int32_t count) {
    ScheduleTick last = tickOnce(schedule, action);
    for (std::int32_t i = 1; i < count && last.kind == ScheduleTick::Kind::Show; ++i) {
        const std::int32_t shown = last.remainingSeconds;
        last = tickOnce(schedule, action);
        if (last.kind == ScheduleTick::Kind::Fire) {
            last.remainingSeconds = shown;
            last.showedRemaining = true;
        }
    }
    return last;
}

// Tick j from now finds the count at ticks + j - 1.
std::int32_t ScheduleModel::ticksToNextChange(Schedule schedule) const {
    const Entry& e = entry(schedule);
    if (!e.running) return 0;
    const std::int64_t total = e.total;
    const std::int64_t ticks = e.ticks;
    if (ticks > total || warningStageFor(difference(e.total, e.ticks)) != e.warning) return 1;
    std::int64_t next = total + 2 - ticks;  // the tick that fires
    if (e.warning == WarningStage::None)
        next = std::min(next, total - kEarlyWarningSeconds + 1 - ticks);
    else if (e.warning == WarningStage::Early)
        next = std::min(next, total - kFinalWarningSeconds + 1 - ticks);
    return std::clamp<std::int64_t>(next, 1, std::numeric_limits<std::int32_t>::max());
}

ScheduleTick ScheduleModel::tickOnce(Schedule schedule, int action) {
    Entry& e = entry(schedule);
    if (!e.running) return {};
    const bool actionChanged = e.action != action;
    e.action = action;
    if (e.ticks > e.total) {
        // The warning goes before the action is asked for.
        withdraw(schedule);
        e.running = false;
        return {ScheduleTick::Kind::Fire, 0, action};
    }
    const std::int32_t remaining = difference(e.total, e.ticks);
    // Wraps rather than overflows on a count that never fires.
    e.ticks = static_cast<std::int32_t>(static_cast<std::uint32_t>(e.ticks) + 1u);
    // The warning tells the moment, start + total: a second nearer than the
    // remaining time shown now. One already shown is told again when the
    // action it names is no longer the one chosen.
    const std::int32_t toMoment = difference(e.total, e.ticks);
    if (!warn(schedule, remaining, toMoment) && actionChanged && e.warning != WarningStage::None)
        warnings_.showWarning(schedule, std::max(toMoment, 0));
    return {ScheduleTick::Kind::Show, remaining, action};
}

// The ticks go on counting; only the moment they count towards moves, so the
// next tick shows the new remaining time and the warnings come again.
bool ScheduleModel::postpone(Schedule schedule, std::int32_t seconds) {
    Entry& e = entry(schedule);
    if (!e.running || seconds < 0) return false;
    e.total = laterBy(e.total, seconds);
    e.postponedSeconds = laterBy(e.postponedSeconds, seconds);
    withdraw(schedule);
    return true;
}

bool ScheduleModel::cancel(Schedule schedule) {
    Entry& e = entry(schedule);
    if (!e.running) return false;
    e.running = false;
    withdraw(schedule);
    return true;
}

// Tick k after the start finds the count at k - 1 and leaves it at k, so the
// whole seconds since the start are where the ticks would stand had the
// machine not slept.
void ScheduleModel::resume(DateTime now) {
    for (Schedule schedule : kSchedules) {
        Entry& e = entry(schedule);
        if (!e.running) continue;
        const std::int64_t elapsed = secondsBetween(now, e.startedAt);
        e.ticks = clampToInt(elapsed);
        if (std::int64_t{e.total} - elapsed < kEarlyWarningSeconds)
            e.total = clampToInt(elapsed + kEarlyWarningSeconds);
        const std::int32_t remaining = difference(e.total, e.ticks);
        // A warning shown before the sleep told another moment: it is shown anew.
        if (warningStageFor(remaining) != WarningStage::None) e.warning = WarningStage::None;
        // The next tick, within a second, shows `remaining`: that is the moment's distance.
        warn(schedule, remaining, remaining);
    }
}

std::optional<std::int32_t> ScheduleModel::lastShownRemaining(Schedule schedule) const {
    const Entry& e = entry(schedule);
    if (!e.running || e.ticks <= 0) return std::nullopt;
    return difference(e.total, e.ticks - 1);
}

ScheduleStatus ScheduleModel::status(Schedule schedule, DateTime now) const {
    const Entry& e = entry(schedule);
    if (!e.running) return {.schedule = schedule};
    const DateTime moment = addSeconds(e.startedAt, e.total);
    return {.schedule = schedule,
            .running = true,
            .action = e.action,
            .moment = moment,
            .secondsLeft = std::max(secondsBetween(moment, now), 0),
            .warning = e.warning,
            .postponedSeconds = e.postponedSeconds};
}

bool ScheduleModel::warn(Schedule schedule, std::int32_t remaining, std::int32_t secondsToMoment) {
    const WarningStage stage = warningStageFor(remaining);
    Entry& e = entry(schedule);
    if (stage == e.warning) return false;
    if (stage == WarningStage::None) {
        // A later moment put the action further off again.
        withdraw(schedule);
        return false;
    }
    e.warning = stage;
    // A moment already past comes at the next tick: it is now.
    warnings_.showWarning(schedule, std::max(secondsToMoment, 0));
    return true;
}

void ScheduleModel::withdraw(Schedule schedule) {
    Entry& e = entry(schedule);
    if (e.warning == WarningStage::None) return;
    e.warning = WarningStage::None;
    warnings_.withdrawWarning(schedule);
}

}  // namespace lz
