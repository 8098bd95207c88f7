#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/clock.h"
#include "core/conversions.h"

namespace lz {
namespace {

DateTime localDateTime(std::time_t at) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &at);
#else
    localtime_r(&at, &local);
#endif
    return makeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
}

TEST(SystemClock, GivesTheLocalTimeInWholeSeconds) {
    const SystemClock clock;
    const std::time_t before = std::time(nullptr);
    const DateTime first = clock.currentDateTime();
    const DateTime second = clock.currentDateTime();
    const std::time_t after = std::time(nullptr);

    const double seconds = (first - std::floor(first)) * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-4);
    // Within the seconds read around it, and two readings in a row lie in the
    // same second or in neighbouring ones.
    EXPECT_GE(secondsBetween(first, localDateTime(before)), 0);
    EXPECT_GE(secondsBetween(localDateTime(after), second), 0);
    EXPECT_GE(secondsBetween(second, first), 0);
    EXPECT_LE(secondsBetween(second, first), 1);
}

#ifndef _WIN32
// The offset follows the zone's rules for the moment asked about, not the
// offset of today. POSIX zone strings need no zone database.
TEST(SystemClock, TellsTheUtcOffsetOfALocalTime) {
    const char* saved = std::getenv("TZ");
    const std::string restore = saved ? saved : "";
    const SystemClock clock;
    const struct {
        const char* zone;
        DateTime local;
        std::int32_t offset;
    } rows[] = {
        {"CST-8", makeDateTime(2027, 1, 2, 23, 0, 0), 8 * 3600},
        {"EST5EDT,M3.2.0,M11.1.0", makeDateTime(2027, 1, 15, 12, 0, 0), -5 * 3600},
        {"EST5EDT,M3.2.0,M11.1.0", makeDateTime(2027, 7, 15, 12, 0, 0), -4 * 3600},
        {"UTC0", makeDateTime(2013, 10, 24, 20, 45, 59), 0},
        {"IST-5:30", makeDateTime(2013, 10, 24, 20, 45, 59), 5 * 3600 + 1800},
    };
    for (const auto& row : rows) {
        setenv("TZ", row.zone, 1);
        tzset();
        EXPECT_EQ(clock.utcOffsetAt(row.local), row.offset) << row.zone;
    }
    if (saved) {
        setenv("TZ", restore.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
#endif

}  // namespace
}  // namespace lz
