#include "schedule_entry.h"

#include <string_view>

#include "core/control_names.h"
#include "core/conversions.h"

namespace lz::ui {
namespace {

// The item values of 组合框2 (the countdown's unit) and 组合框3 (the half of
// the day).
constexpr int kHoursUnit = 3600, kMinutesUnit = 60, kSecondsUnit = 1;
constexpr int kMorning = 12, kAfternoon = 24;

void selectByValue(RegisteredWindow& window, std::string_view list, int value) {
    for (int i = 0;; ++i) {
        const int itemValue = window.itemValueAt(list, i);
        if (itemValue == -1) return;
        if (itemValue == value) return window.select(list, i);
    }
}

// The largest unit the seconds are a whole number of, as a user would type it.
void enterCountdown(RegisteredWindow& main, std::int32_t seconds) {
    const int unit = seconds % 3600 == 0 ? kHoursUnit
                     : seconds % 60 == 0 ? kMinutesUnit
                                         : kSecondsUnit;
    selectByValue(main, kUnitList, unit);
    main.setText(kAmountBox, toText(seconds / unit));
}

// The window's hours run 1 to 12 in either half: 12 in the morning is noon
// and 12 in the afternoon the midnight at the end of the day, which is
// where 00:MM falls once it has passed.
void enterClockTime(RegisteredWindow& main, const ClockTime& at) {
    const std::int32_t hour = at.hour == 0 ? 12 : at.hour > 12 ? at.hour - 12 : at.hour;
    const int half = at.hour == 0 || at.hour > 12 ? kAfternoon : kMorning;
    main.setText(kHourBox, toText(hour));
    selectByValue(main, kHalfDayList, half);
    main.setText(kMinuteBox, toText(at.minute));
}

}  // namespace

void enterSchedule(RegisteredWindow& main, const ScheduleEntry& entry) {
    const bool countdown = entry.schedule == Schedule::Countdown;
    main.choose(countdown ? kCountdownRadio : kAtTimeRadio);
    if (countdown) {
        enterCountdown(main, entry.seconds);
    } else {
        enterClockTime(main, entry.at);
    }
    if (entry.action) selectByValue(main, kActionList, static_cast<int>(*entry.action));
    if (main.period(timerOf(entry.schedule)) != 0) main.press(kStartStopButton);
    main.press(kStartStopButton);
}

}  // namespace lz::ui
