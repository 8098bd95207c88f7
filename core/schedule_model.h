#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "date_time.h"
#include "schedule_kind.h"
#include "schedule_status.h"

namespace lz {

// What one tick of a schedule comes to.
struct ScheduleTick {
    enum class Kind {
        Idle,  // the schedule does not run: nothing to do
        Show,  // `remainingSeconds` is the remaining time to show now
        Fire,  // the schedule ended: ask for `action`
    };
    Kind kind = Kind::Idle;
    std::int32_t remainingSeconds = 0;
    int action = 0;
    // Fire after ticks that showed a remaining time: `remainingSeconds` is the
    // last of them.
    bool showedRemaining = false;
};

// The program's schedules, one value per kind, knowing nothing of windows or
// controls: whoever starts a schedule hands it plain values, and whoever
// drives its one-second ticks shows what a tick returns.
//
// A schedule's moment is `total` seconds after its start on the wall clock
// (a countdown's length, an at-time target); it acts at the tick after the one
// that finds its tick count past `total`, two ticks after the moment. Only
// postpone() and a late wake (resume()) move the moment of a running schedule.
class ScheduleModel {
public:
    explicit ScheduleModel(ScheduleWarnings& warnings) : warnings_(warnings) {}

    // Starts the schedule, or starts it afresh when it runs: its moment
    // `secondsToMoment` after `now` (0 or less: due at the next tick), its
    // ticks and postponements from 0. With less than 60 s to go the warning
    // shows at once.
    void start(Schedule schedule, int action, std::int32_t secondsToMoment, DateTime now);

    // One tick of the running schedule, or `count` of them in a row (ticks
    // that were not delivered one by one); what the last came to. `action` is
    // the one chosen now: the schedule carries it out when it fires, and a
    // warning shown names it.
    ScheduleTick tick(Schedule schedule, int action, std::int32_t count = 1);

    // How many ticks from now to the one at which the running schedule warns
    // anew or fires (1: the next); none of the ticks before it changes
    // anything but the remaining time. 0 when it does not run.
    std::int32_t ticksToNextChange(Schedule schedule) const;

    // Moves the moment of a running schedule `seconds` later; its warning goes
    // and comes again before the new moment. False when it does not run or
    // `seconds` is negative.
    bool postpone(Schedule schedule, std::int32_t seconds);

    // Stops a running schedule without its action; false when it does not run.
    bool cancel(Schedule schedule);

    // The machine woke at `now` from a sleep during which no tick came. Each
    // running schedule takes its tick count from the wall clock (the whole
    // seconds since its start), so its moment stays where it was. One left
    // with less than 60 s, or whose moment passed while asleep, gets its
    // moment 60 s after the wake with its warning shown at once, so it never
    // acts on waking unannounced.
    void resume(DateTime now);

    bool running(Schedule schedule) const { return entry(schedule).running; }
    // The remaining time the last tick of the running schedule showed;
    // nothing before its first tick.
    std::optional<std::int32_t> lastShownRemaining(Schedule schedule) const;
    ScheduleStatus status(Schedule schedule, DateTime now) const;

private:
    struct Entry {
        bool running = false;
        int action = 0;
        // Seconds from the start to the moment, and the ticks counted since the start.
        std::int32_t total = 0;
        std::int32_t ticks = 0;
        DateTime startedAt = 0;
        std::int32_t postponedSeconds = 0;
        WarningStage warning = WarningStage::None;
    };

    ScheduleTick tickOnce(Schedule schedule, int action);

    Entry& entry(Schedule schedule) { return entries_[indexOf(schedule)]; }
    const Entry& entry(Schedule schedule) const { return entries_[indexOf(schedule)]; }

    // Shows, replaces or withdraws the warning as `remaining` says;
    // `secondsToMoment` is what the warning tells. True when it showed one.
    bool warn(Schedule schedule, std::int32_t remaining, std::int32_t secondsToMoment);
    void withdraw(Schedule schedule);

    ScheduleWarnings& warnings_;
    std::array<Entry, kScheduleCount> entries_{};
};

}  // namespace lz
