/*
 * Converts between a date-time held as one double, in days from 1899-12-30, and calendar fields,
 * and moves it by days or seconds. The whole part is the day and the size of the fraction is the
 * time of day, also below day 0, so plain addition goes wrong there. addDays and addSeconds
 * therefore split the value, count in whole days and seconds, and compose it again.
 */
#include "civil_date.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lz {
namespace {

// 1899-12-30, day 0 of the date-time count, is 25569 days before 1970-01-01.
constexpr std::int32_t kDaysBeforeUnixEpoch = 25569;
constexpr double kHalfSecondInDays = 0.5 / 86400.0;

}  // namespace

DateTime clampDateTime(DateTime value) {
    if (!(value >= kMinDateTime)) return kMinDateTime;  // also NaN
    return value > kMaxDateTime ? kMaxDateTime : value;
}

std::int32_t daysInMonth(std::int32_t year, std::int32_t month) {
    using namespace std::chrono;
    const year_month_day_last last{
        std::chrono::year{year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<std::int32_t>(static_cast<unsigned>(last.day()));
}

CivilTime splitDateTime(DateTime value) {
    value = clampDateTime(value);
    double dayPart = 0.0, fraction = 0.0;
    if (value >= 0) {
        const double shifted = value + kHalfSecondInDays;
        dayPart = std::floor(shifted);
        fraction = shifted - dayPart;
    } else {
        // -1.25 becomes about -1.2500058: ceil gives day -1, 1899-12-29, and the 21600.5 seconds
        // left are floored to 06:00:00.
        const double shifted = value - kHalfSecondInDays;
        dayPart = std::ceil(shifted);
        fraction = dayPart - shifted;  // the time of day is subtracted below day 0
    }
    // The product can round up to 86400 although the fraction is below 1; the limit keeps hour 24
    // from coming out.
    const auto secondOfDay =
        std::min(static_cast<std::int32_t>(std::floor(fraction * 86400.0)), 86399);

    using namespace std::chrono;
    const year_month_day date{
        sys_days{days{static_cast<std::int32_t>(dayPart) - kDaysBeforeUnixEpoch}}};
    CivilTime civil;
    civil.year = static_cast<int>(date.year());
    civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
    civil.hour = secondOfDay / 3600;
    civil.minute = secondOfDay % 3600 / 60;
    civil.second = secondOfDay % 60;
    return civil;
}

std::int32_t dayCountOf(std::int32_t year, std::int32_t month, std::int32_t day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / static_cast<unsigned>(month) /
                        static_cast<unsigned>(day)};
    return date.time_since_epoch().count() + kDaysBeforeUnixEpoch;
}

DateTime composeDateTime(std::int32_t dayCount, std::int32_t secondOfDay) {
    const double fraction = secondOfDay * (1.0 / 86400.0);
    return dayCount >= 0 ? dayCount + fraction : dayCount - fraction;
}

double continuousDays(DateTime value) {
    value = clampDateTime(value);
    return value < 0 ? 2.0 * std::ceil(value) - value : value;
}

// The sign of the fraction is chosen again for the new day: -1.25 plus 2 days is 1.25, 06:00 on
// 1899-12-31, where plain addition would give 0.75.
DateTime addDays(DateTime value, std::int32_t days) {
    const CivilTime t = splitDateTime(value);
    return composeDateTime(dayCountOf(t.year, t.month, t.day) + days,
                           t.hour * 3600 + t.minute * 60 + t.second);
}

DateTime addSeconds(DateTime value, std::int32_t seconds) {
    const CivilTime t = splitDateTime(value);
    // In 64 bits, since a large `seconds` plus the time of day can pass 32. 23:59:30 plus 45 is
    // 86415: one day is carried and 00:00:15 remains. A negative `seconds` counts as 0.
    const std::int64_t secondOfDay =
        std::int64_t{t.hour} * 3600 + t.minute * 60 + t.second + std::max(seconds, 0);
    return composeDateTime(
        dayCountOf(t.year, t.month, t.day) + static_cast<std::int32_t>(secondOfDay / 86400),
        static_cast<std::int32_t>(secondOfDay % 86400));
}

}  // namespace lz
