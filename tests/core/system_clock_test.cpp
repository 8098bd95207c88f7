#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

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

}  // namespace
}  // namespace lz
