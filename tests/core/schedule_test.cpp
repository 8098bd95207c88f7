/*
 * Checks the arithmetic behind a schedule: turning the typed amount or clock time into a number of
 * seconds, then splitting the seconds left into the parts of the countdown text. The functions are
 * called directly, without a program session, and the one that needs the present time gets it from
 * a FixedClock. Much of the tables is about extreme input, where results must stop at the 32-bit
 * limits instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/clock.h"
#include "core/conversions.h"
#include "core/schedule.h"
#include "gbk.h"

namespace lz {
namespace {

using test::gbk;

constexpr auto kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A unit is passed as its length in seconds, which is also the factor the amount is multiplied by.
constexpr std::int32_t kHours = 3600, kMinutes = 60, kSeconds = 1;
// The half-day codes are not hours to add: 12 leaves the hour as typed and 24 adds twelve to it.
constexpr std::int32_t kMorning = 12, kAfternoon = 24;

// Gives the same moment however often it is asked, so an expected distance cannot shift while a
// row runs.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime now) : now_(now) {}
    DateTime currentDateTime() const override { return now_; }

private:
    DateTime now_;
};

// Converting a double outside the range of the integer type is undefined in C++, so the limits
// must be tested before the cast. NaN fails every ordinary comparison and needs its own answer, 0.
TEST(TruncateToInt, DropsTheFractionAndSaturatesOutsideTheRange) {
    const struct {
        double value;
        std::int32_t expected;
    } rows[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.999, 0},
        {2147483647.5, kIntMax},
        {3e9, kIntMax},
        {-3e9, kIntMin},
        {1e300, kIntMax},
        {-2147483648.9, kIntMin},
        {kInf, kIntMax},
        {-kInf, kIntMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(truncateToInt(row.value), row.expected);
    }
}

// The order matters: 1.5 hours is 5400 s, but truncating first would leave 3600. 0.0166666 minutes
// is 0.999996 s and so becomes 0. The largest whole number of hours that fits is 596523, or
// 2147482800 s; one more hour passes 2147483647 and saturates.
TEST(ComputeCountdownTotal, MultipliesByTheUnitThenTruncates) {
    const struct {
        const char* amount;
        std::int32_t unit;
        std::int32_t expected;
    } rows[] = {
        {"1.5", kHours, 5400},
        {"1.5", kMinutes, 90},
        {"1.5", kSeconds, 1},
        {"2.5", kMinutes, 150},
        {"1.5", 7, 1},  // any other unit value means seconds
        {"2x", kSeconds, 2},
        {"1e2", kHours, 360000},
        {"abc", kMinutes, 0},
        {"0.0166666", kMinutes, 0},
        {"596523", kHours, 2147482800},
        // Beyond the range a countdown is as long as it can be, never short.
        {"596524", kHours, kIntMax},
        {"9e9", kHours, kIntMax},
        {"9e9", kSeconds, kIntMax},
        {"1e999", kMinutes, kIntMax},
        {"-9e9", kSeconds, kIntMin},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.amount);
        EXPECT_EQ(computeCountdownTotal(gbk(row.amount), row.unit), row.expected);
    }
}

// The expected value is the distance from now in seconds, not a clock time.
struct TargetRow {
    DateTime now;
    const char* hour;
    std::int32_t halfDay;
    const char* minute;
    std::int32_t expected;
    const char* what;
};

// A clock time already gone by means tomorrow, even by one second: at 10:00:01, 10:00 is 86399 s
// away. Twelve in the afternoon becomes hour 24, the midnight that ends today, so at 10:00 it is
// 14 hours or 50400 s off. At 00:10, 12:05 of the afternoon half is 23 h 55 min away, 86100 s. A
// huge hour must still end at 23 after twelve is added, without wrapping.
TEST(ComputeAtTimeTarget, AimsAtTheNextMomentWithThatClockTime) {
    const DateTime ten = makeDateTime(2026, 12, 22, 10, 0, 0);
    const TargetRow rows[] = {
        {ten, "10", kMorning, "30", 1800, "later today"},
        {ten, "10", kMorning, "0", 0, "the current second is today"},
        {makeDateTime(2026, 12, 22, 10, 0, 1), "10", kMorning, "0", 86399,
         "a second ago is tomorrow"},
        {ten, "9", kMorning, "0", 82800, "earlier today is tomorrow"},
        {makeDateTime(2026, 12, 22, 23, 0, 0), "1", kMorning, "0", 7200, "1 o'clock tomorrow"},
        {ten, "12", kMorning, "0", 7200, "12 in the morning is noon"},
        {ten, "1", kAfternoon, "0", 10800, "1 in the afternoon is 13:00"},
        {ten, "11", kAfternoon, "0", 46800, "11 in the afternoon is 23:00"},
        {ten, "12", kAfternoon, "0", 50400, "12 in the afternoon is the coming midnight"},
        {ten, "12", kAfternoon, "30", 52200, "and its minutes"},
        {makeDateTime(2026, 12, 22, 0, 10, 0), "12", kAfternoon, "5", 86100,
         "midnight just gone is not the coming one"},
        {makeDateTime(2026, 12, 31, 10, 0, 0), "12", kAfternoon, "15", 51300,
         "the coming midnight across the year end"},
        {makeDateTime(2026, 12, 31, 23, 30, 0), "1", kMorning, "0", 5400, "tomorrow is next year"},
        {makeDateTime(2026, 2, 28, 23, 30, 0), "1", kMorning, "0", 5400, "28 February 2026"},
        {makeDateTime(2028, 2, 28, 23, 30, 0), "1", kMorning, "0", 5400, "28 February 2028"},
        {makeDateTime(2026, 1, 31, 23, 30, 0), "1", kMorning, "0", 5400, "31 January"},
        {makeDateTime(2026, 4, 30, 23, 30, 0), "1", kMorning, "0", 5400, "30 April"},
        {ten, "11", kMorning, "", 3600, "an empty minute is 0"},
        {ten, "1e1", kAfternoon, "0", 43200, "the hour is read as a number"},
        {ten, "10", kMorning, "75", 3540, "minute 75 is 59"},
        {ten, "9e9", kAfternoon, "0", 46800, "a huge hour is 23"},
        {ten, "-9e9", kAfternoon, "0", 50400, "a hugely negative hour is 0, tomorrow"},
        {ten, "10", 99, "30", 1800, "another half-day value adds nothing"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const FixedClock clock(row.now);
        EXPECT_EQ(computeAtTimeTarget(gbk(row.hour), row.halfDay, gbk(row.minute), clock),
                  row.expected);
    }
}

// Hours are not reduced to days: 90061 s is 25 h, 1 min and 1 s. The highest value leaves 847 s
// after 596523 hours, which is 14 min 7 s.
TEST(SplitRemaining, GivesUncappedHoursMinutesAndSeconds) {
    const struct {
        std::int32_t remaining, hours, minutes, seconds;
    } rows[] = {
        {0, 0, 0, 0},    {59, 0, 0, 59},    {3599, 0, 59, 59},        {3600, 1, 0, 0},
        {3725, 1, 2, 5}, {90061, 25, 1, 1}, {kIntMax, 596523, 14, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.remaining);
        const RemainingParts parts = splitRemaining(row.remaining);
        EXPECT_EQ(parts.hours, row.hours);
        EXPECT_EQ(parts.minutes, row.minutes);
        EXPECT_EQ(parts.seconds, row.seconds);
    }
}

// Unlike formatDateTime, this text keeps every field, zeros included, and pads none of them. The
// last line uses the largest parts splitRemaining can give.
TEST(FormatCountdownText, JoinsThePartsWithTheirUnits) {
    EXPECT_EQ(formatCountdownText(1, 2, 5), gbk("剩余时间:1小时2分5秒"));
    EXPECT_EQ(formatCountdownText(0, 0, 0), gbk("剩余时间:0小时0分0秒"));
    EXPECT_EQ(formatCountdownText(0, 0, 59), gbk("剩余时间:0小时0分59秒"));
    EXPECT_EQ(formatCountdownText(596523, 14, 7), gbk("剩余时间:596523小时14分7秒"));
}

}  // namespace
}  // namespace lz
