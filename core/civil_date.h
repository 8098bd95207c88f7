#pragma once

#include <cstdint>

#include "date_time.h"

namespace lz {

// The calendar fields of a date-time, to the nearest whole second.
struct CivilTime {
    std::int32_t year = 0, month = 0, day = 0;
    std::int32_t hour = 0, minute = 0, second = 0;
};

// Into the valid range; an undefined number reads as the earliest moment.
DateTime clampDateTime(DateTime value);

// 28 to 31.
std::int32_t daysInMonth(std::int32_t year, std::int32_t month);

// Clamps into the valid range, shifts by half a second away from zero and splits.
CivilTime splitDateTime(DateTime value);

// Days from 1899-12-30 to a valid proleptic Gregorian date.
std::int32_t dayCountOf(std::int32_t year, std::int32_t month, std::int32_t day);

// The date-time of a day count and a time of day in seconds: the fraction is
// added to a day count of 0 or more and subtracted from a negative one.
DateTime composeDateTime(std::int32_t dayCount, std::int32_t secondOfDay);

// Days as a line that runs forward also below day 0, for differences and
// comparisons (-1.25, 1899-12-29 06:00, becomes -0.75). Clamps first.
double continuousDays(DateTime value);

// The same time of day `days` later (the date-time is first rounded to its second).
DateTime addDays(DateTime value, std::int32_t days);
// `seconds` (0 or more) later, carried into the days.
DateTime addSeconds(DateTime value, std::int32_t seconds);

}  // namespace lz
