/*
 * Checks the arithmetic on DateTime, a double that counts days from 1899-12-30 and holds the time
 * of day in its fraction. Below day 0 the fraction still runs forward from midnight, so -1.25 is
 * 06:00 on 1899-12-29, not 18:00 on the 28th. Tables of rows test formatting, field reading,
 * building, differences and shifts in turn. Many rows of the last two are built with makeDateTime,
 * so an error there can show in their tests too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/civil_date.h"
#include "core/conversions.h"
#include "gbk.h"

namespace lz {
namespace {

using test::gbk;

// Day counts from 1899-12-30, worked out apart from the code under test.
constexpr double k2013Oct24 = 41571;
constexpr double k2026Dec22 = 46378;

// Right only for day 0 and later, since it adds the time; rows below day 0 write their value out.
// The second is a double so that rows can fall between two seconds, such as 59.6.
constexpr double at(double day, int hour, int minute, double second) {
    return day + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// One second in days is 1.16e-5: a tolerance of 1e-9 days cannot hide one.
constexpr double kSameSecond = 1e-9;

struct FormatRow {
    DateTime value;
    const char* expected;
};

// A zero field is dropped only when all fields after it are zero too: 0:00:07 keeps its hour and
// minute. Rounding to the second comes first, so 23:59:59.6 becomes the next day with no time at
// all. Values out of range are clamped, and NaN gives the earliest date.
TEST(FormatDateTime, ShortensTheTimeToItsLastNonZeroField) {
    const FormatRow rows[] = {
        {at(k2013Oct24, 20, 46, 5), "2013年10月24日20时46分5秒"},
        {at(k2013Oct24, 20, 46, 0), "2013年10月24日20时46分"},
        {at(k2013Oct24, 20, 0, 0), "2013年10月24日20时"},
        {at(k2013Oct24, 0, 0, 0), "2013年10月24日"},
        {at(k2013Oct24, 0, 0, 7), "2013年10月24日0时0分7秒"},
        {at(k2013Oct24, 0, 5, 0), "2013年10月24日0时5分"},
        {at(k2013Oct24, 12, 0, 30), "2013年10月24日12时0分30秒"},
        {at(k2013Oct24, 23, 59, 59.4), "2013年10月24日23时59分59秒"},
        {at(k2013Oct24, 23, 59, 59.6), "2013年10月25日"},
        {k2013Oct24 + 10 / 24.0 - 1e-12, "2013年10月24日10时"},
        {0, "1899年12月30日"},
        {2, "1900年1月1日"},
        {-1.25, "1899年12月29日6时"},
        {36585, "2000年2月29日"},
        {kMinDateTime - 5, "100年1月1日"},
        {kMaxDateTime + 0.9, "9999年12月31日"},
        {1e300, "9999年12月31日"},
        {std::numeric_limits<double>::quiet_NaN(), "100年1月1日"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(formatDateTime(row.value), gbk(row.expected));
    }
}

TEST(DateFields, RoundToTheNearestSecondAndClamp) {
    // Rounding up by 0.4 s must carry through day, month and year alike, or the three fields would
    // describe different dates.
    const DateTime newYearsEve = at(41639, 23, 59, 59.6);  // 2013-12-31
    EXPECT_EQ(yearOf(newYearsEve), 2014);
    EXPECT_EQ(monthOf(newYearsEve), 1);
    EXPECT_EQ(dayOf(newYearsEve), 1);
    EXPECT_EQ(yearOf(-1e9), 100);
    EXPECT_EQ(monthOf(1e9), 12);
    EXPECT_EQ(dayOf(1e9), 31);
    EXPECT_EQ(dayOf(-1.25), 29);
}

struct MakeRow {
    std::int32_t year, month, day, hour, minute, second;
    DateTime expected;
    const char* what;
};

// The day's limit depends on the year and month, so those are clamped first: 2013-02-30 becomes
// the 28th, day 41333. Nothing carries over: 24:30 is 23:30 of the same day, not 00:30 of the
// next.
TEST(MakeDateTime, ClampsEachFieldWithoutCarrying) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const MakeRow rows[] = {
        {1899, 12, 30, 0, 0, 0, 0, "day 0"},
        {1900, 1, 1, 0, 0, 0, 2, "1900-01-01"},
        {1899, 12, 29, 6, 0, 0, -1.25, "before day 0 the time is subtracted"},
        {2013, 10, 24, 24, 30, 0, at(k2013Oct24, 23, 30, 0), "hour 24 is 23 of the same day"},
        {2013, 2, 30, 0, 0, 0, 41333, "February 2013 has 28 days"},
        {2012, 2, 30, 0, 0, 0, 40968, "2012 is a leap year"},
        {2000, 2, 30, 0, 0, 0, 36585, "2000 is a leap year"},
        {2100, 2, 30, 0, 0, 0, 73109, "2100 is not"},
        {2013, 4, 31, 0, 0, 0, 41394, "April has 30 days"},
        {2013, 1, 0, 0, 0, 0, 41275, "day 0 is the 1st"},
        {2013, 13, 1, 0, 0, 0, 41609, "month 13 is December"},
        {2013, 0, 1, 0, 0, 0, 41275, "month 0 is January"},
        {50, 1, 1, 0, 0, 0, kMinDateTime, "year 50 is year 100"},
        {10000, 12, 31, 0, 0, 0, kMaxDateTime, "year 10000 is 9999"},
        {kMin, kMin, kMin, kMin, kMin, kMin, kMinDateTime, "every field at its lowest"},
        {kMax, kMax, kMax, 0, 0, 0, kMaxDateTime, "the date at its highest"},
        {2013, 10, 24, 10, 75, 0, at(k2013Oct24, 10, 59, 0), "minute 75 is 59"},
        {2013, 10, 24, 10, 0, 60, at(k2013Oct24, 10, 0, 59), "second 60 is 59"},
        {2013, 10, 24, -1, -1, -1, k2013Oct24, "negative time fields are 0"},
        {9999, 12, 31, 23, 59, 59, at(kMaxDateTime, 23, 59, 59), "the last second"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(makeDateTime(row.year, row.month, row.day, row.hour, row.minute, row.second),
                    row.expected, kSameSecond);
    }
}

struct BetweenRow {
    DateTime first, second;
    std::int32_t expected;
    const char* what;
};

// The result is first minus second, with fractions cut off: 1.9 s counts as 1. A span of n whole
// seconds backwards gives -(n - 1), so one second earlier is 0 and an hour earlier is -3599.
TEST(SecondsBetween, CountsWholeSecondsOneNearerToZeroWhenBackwards) {
    const DateTime ten = makeDateTime(2026, 12, 22, 10, 0, 0);
    // The last row spans 3615899 days, or 312413673600 s; less 73 * 2^32 that leaves -1118939008.
    const BetweenRow rows[] = {
        {ten, ten, 0, "equal"},
        {makeDateTime(2026, 12, 22, 11, 0, 0), ten, 3600, "an hour later"},
        {makeDateTime(2026, 12, 22, 10, 0, 1), ten, 1, "a second later"},
        {makeDateTime(2026, 12, 22, 9, 59, 59), ten, 0, "a second earlier"},
        {makeDateTime(2026, 12, 22, 9, 0, 0), ten, -3599, "an hour earlier"},
        {ten + 0.6 / 86400, ten, 0, "part of a second counts for nothing"},
        {ten + 1.9 / 86400, ten, 1, "nor does it round up"},
        {makeDateTime(2026, 12, 23, 1, 0, 0), makeDateTime(2026, 12, 22, 23, 0, 0), 7200,
         "across midnight"},
        {makeDateTime(2027, 1, 1, 0, 0, 0), makeDateTime(2026, 12, 31, 23, 59, 0), 60,
         "across the year end"},
        {0.0, -1.25, 64800, "from 1899-12-29 06:00 to 12-30 00:00"},
        {-1.25, -1.5, -21599, "06:00 is before 12:00 below day 0 too"},
        {-0.25, 0.25, 0, "-0.25 and 0.25 are the same moment"},
        {1e9, kMaxDateTime, 0, "clamped to the same moment"},
        {kMaxDateTime, kMinDateTime, -1118939008, "the low 32 bits of a huge span"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(secondsBetween(row.first, row.second), row.expected);
    }
    // Uses the day count worked out by hand, since an error shared by two makeDateTime values
    // would cancel out in the difference.
    EXPECT_EQ(secondsBetween(ten, k2026Dec22), 36000);
}

struct AddSecondsRow {
    DateTime from;
    std::int64_t seconds;
    DateTime expected;
    const char* what;
};

// The start is rounded to its second before the shift. Below day 0 a later time is a smaller
// number: an hour after -1.25 is -(1 + 7/24), about -1.29.
TEST(AddSeconds, MovesByWholeSecondsAcrossDaysAndStaysInRange) {
    const DateTime ten = makeDateTime(2026, 12, 22, 10, 0, 0);
    const AddSecondsRow rows[] = {
        {ten, 0, ten, "nothing"},
        {ten, 90, makeDateTime(2026, 12, 22, 10, 1, 30), "a minute and a half"},
        {ten, -36001, makeDateTime(2026, 12, 21, 23, 59, 59), "back across midnight"},
        {makeDateTime(2026, 12, 31, 23, 59, 0), 61, makeDateTime(2027, 1, 1, 0, 0, 1),
         "across the year end"},
        {ten, std::int64_t{std::numeric_limits<std::int32_t>::max()},
         makeDateTime(2095, 1, 9, 13, 14, 7), "the longest countdown"},
        {ten + 0.6 / 86400, 0, makeDateTime(2026, 12, 22, 10, 0, 1), "rounded to its second"},
        {-1.25, 3600, -(1 + 7.0 / 24), "below day 0: 1899-12-29 07:00"},
        {0.0, -1, -(1 + 86399.0 / 86400), "into the days below 0"},
        {kMaxDateTime, 86400, kMaxDateTime, "not past the last day"},
        {kMinDateTime, -1, kMinDateTime, "not before the first"},
        {ten, std::numeric_limits<std::int64_t>::max(), kMaxDateTime, "a span beyond any"},
        {ten, std::numeric_limits<std::int64_t>::min(), kMinDateTime, "and back"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Stricter than kSameSecond: it allows four units in the last place, about 3e-11 days for
        // dates in 2026.
        EXPECT_DOUBLE_EQ(addSeconds(row.from, row.seconds), row.expected);
    }
}

}  // namespace
}  // namespace lz
