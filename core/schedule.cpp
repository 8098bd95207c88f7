#include "schedule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "civil_date.h"
#include "conversions.h"

namespace lz {
namespace {

constexpr std::int32_t kHourFactor = 3600;
constexpr std::int32_t kMinuteFactor = 60;
constexpr std::int32_t kAfternoon = 24;

}  // namespace

std::int32_t truncateToInt(double value) {
    // Saturates beyond the 32-bit range, so a huge count never wraps to a small
    // or negative one; an undefined number counts as 0.
    if (std::isnan(value)) return 0;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value <= kMin) return kMin;
    if (value >= kMax) return kMax;
    return static_cast<std::int32_t>(value);
}

std::int32_t computeCountdownTotal(const Text& amount, std::int32_t unitItemValue) {
    const double x = toNumber(amount);
    double product = x;
    if (unitItemValue == kHourFactor) {
        product = x * 3600.0;
    } else if (unitItemValue == kMinuteFactor) {
        product = x * 60.0;
    }
    // A total beyond the 32-bit range, or infinite, becomes the largest one: no
    // amount fires earlier than it says. Below the range it becomes the smallest,
    // which fires at the first tick like any negative total.
    return truncateToInt(product);
}

std::int32_t computeAtTimeTarget(const Text& hour, std::int32_t halfDayItemValue,
                                 const Text& minute, const Clock& clock) {
    const DateTime today = clock.currentDateTime();
    std::int64_t h = truncateToInt(toNumber(hour));
    if (halfDayItemValue == kAfternoon) h += 12;
    const std::int32_t m = truncateToInt(toNumber(minute));

    // Hour 24 (12 in the afternoon) is the midnight that ends today, not 23 o'clock.
    const bool endOfDay = h == 24;
    if (endOfDay) h = 0;
    DateTime target = makeDateTime(
        yearOf(today), monthOf(today), dayOf(today),
        static_cast<std::int32_t>(std::clamp<std::int64_t>(
            h, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())),
        m, 0);
    if (endOfDay) target = addDays(target, 1);

    // A time that has already passed today means that time tomorrow; the current
    // second itself is still today and is due at once.
    const DateTime now = clock.currentDateTime();
    if (continuousDays(target) < continuousDays(now)) target = addDays(target, 1);
    return truncateToInt(secondsBetween(target, now));
}

RemainingParts splitRemaining(std::int32_t remaining) {
    RemainingParts parts;
    parts.hours = floorToInt(remaining / 3600.0);
    parts.minutes = floorToInt(remainder(remaining, 3600.0) / 60.0);
    parts.seconds = truncateToInt(remainder(remaining, 60.0));
    return parts;
}

Text formatCountdownText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    Text text = "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4:";  // 剩余时间:
    text += toText(hours);
    text += "\xd0\xa1\xca\xb1";  // 小时
    text += toText(minutes);
    text += "\xb7\xd6";  // 分
    text += toText(seconds);
    text += "\xc3\xeb";  // 秒
    return text;
}

}  // namespace lz
