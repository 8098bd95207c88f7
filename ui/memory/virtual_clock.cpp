#include "virtual_clock.h"

#include <cmath>
#include <stdexcept>

namespace lz::ui {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Floor division, so that times before 1899-12-30 split into a day and a
// non-negative time of day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// A negative day count carries its time of day as a subtracted fraction
// (-1.25 is 1899-12-29 06:00), so the day is the value truncated toward zero.
VirtualClock::VirtualClock(DateTime start) {
    const double day = std::trunc(start);
    const double fraction = std::fabs(start - day);
    startSeconds_ = static_cast<std::int64_t>(day) * kSecondsPerDay +
                    std::llround(fraction * static_cast<double>(kSecondsPerDay));
}

DateTime VirtualClock::currentDateTime() const {
    const std::int64_t total = startSeconds_ + floorDiv(elapsedMs_, 1000);
    const std::int64_t day = floorDiv(total, kSecondsPerDay);
    const double timeOfDay =
        static_cast<double>(total - day * kSecondsPerDay) / static_cast<double>(kSecondsPerDay);
    const double d = static_cast<double>(day);
    return day >= 0 ? d + timeOfDay : d - timeOfDay;
}

void VirtualClock::advance(std::int64_t milliseconds) {
    if (milliseconds < 0) throw std::invalid_argument("virtual time only moves forward");
    elapsedMs_ += milliseconds;
}

}  // namespace lz::ui
