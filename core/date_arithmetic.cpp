#include <algorithm>

#include "civil_date.h"
#include "conversions.h"

namespace lz {
namespace {

// Half a second in days, added to the difference once it is in seconds: it only
// absorbs rounding, so a later first argument gives the exact count and an
// earlier one a count one second nearer to zero.
constexpr double kRoundingAllowance = 0.000005787037037037037;

void append(Text& text, std::int32_t number, const char* unit) {
    text += toText(number);
    text += unit;
}

}  // namespace

Text formatDateTime(DateTime value) {
    const CivilTime t = splitDateTime(value);
    Text text;
    append(text, t.year, "\xc4\xea");   // 年
    append(text, t.month, "\xd4\xc2");  // 月
    append(text, t.day, "\xc8\xd5");    // 日
    // The time shrinks to its last non-zero field: 20时46分, 20时, or nothing.
    if (t.second != 0) {
        append(text, t.hour, "\xca\xb1");    // 时
        append(text, t.minute, "\xb7\xd6");  // 分
        append(text, t.second, "\xc3\xeb");  // 秒
    } else if (t.minute != 0) {
        append(text, t.hour, "\xca\xb1");    // 时
        append(text, t.minute, "\xb7\xd6");  // 分
    } else if (t.hour != 0) {
        append(text, t.hour, "\xca\xb1");  // 时
    }
    return text;
}

DateTime makeDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                      std::int32_t minute, std::int32_t second) {
    // Each field is clamped on its own; nothing carries into its neighbour, so
    // hour 24 stays on the same day as hour 23.
    year = std::clamp(year, 100, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, daysInMonth(year, month));
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    return composeDateTime(dayCountOf(year, month, day), hour * 3600 + minute * 60 + second);
}

std::int32_t secondsBetween(DateTime first, DateTime second) {
    if (first == second) return 0;
    const double days = continuousDays(first) - continuousDays(second);
    // The clamped range spans about 3.2e11 seconds: the 64-bit truncation is exact.
    const auto whole = static_cast<std::int64_t>(days * 86400.0 + kRoundingAllowance);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

std::int32_t yearOf(DateTime value) { return splitDateTime(value).year; }
std::int32_t monthOf(DateTime value) { return splitDateTime(value).month; }
std::int32_t dayOf(DateTime value) { return splitDateTime(value).day; }

}  // namespace lz
