#include <gtest/gtest.h>

#include "core/conversions.h"
#include "gbk.h"
#include "ui/memory/virtual_clock.h"

namespace lz::test {
namespace {

TEST(VirtualClock, ShowsStartPlusWholeElapsedSeconds) {
    struct Case {
        DateTime start;
        std::int64_t elapsedMs;
        DateTime expected;
    };
    const Case cases[] = {
        {0.0, 0, 0.0},
        {0.0, 999, 0.0},  // a second counts once it is whole
        {0.0, 1000, 1.0 / 86400},
        {0.5, 43'200'000, 1.0},        // noon plus twelve hours
        {-1.25, 0, -1.25},             // 1899-12-29 06:00
        {-1.25, 6 * 3'600'000, -1.5},  // 1899-12-29 12:00
        {-1.75, 6 * 3'600'000, 0.0},   // 1899-12-29 18:00 plus six hours: 1899-12-30
        {-0.5, 0, 0.5},                // day 0 either way
    };
    for (const Case& c : cases) {
        ui::VirtualClock clock(c.start);
        clock.advance(c.elapsedMs);
        EXPECT_EQ(clock.currentDateTime(), c.expected) << c.start << " + " << c.elapsedMs;
    }
}

// Integer seconds inside: forty days of one-second steps land exactly where the
// calendar says, with no rounding built up.
TEST(VirtualClock, StaysExactOverManySteps) {
    ui::VirtualClock clock(makeDateTime(2013, 10, 24, 20, 45, 59));
    for (int i = 0; i < 40 * 86400; ++i) clock.advance(1000);
    EXPECT_EQ(secondsBetween(clock.currentDateTime(), makeDateTime(2013, 12, 3, 20, 45, 59)), 0);
    EXPECT_EQ(formatDateTime(clock.currentDateTime()), gbk("2013年12月3日20时45分59秒"));
}

TEST(VirtualClock, RefusesToGoBack) {
    ui::VirtualClock clock(0.0);
    EXPECT_THROW(clock.advance(-1), std::invalid_argument);
}

}  // namespace
}  // namespace lz::test
