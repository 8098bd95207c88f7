#include <ctime>

#include "civil_date.h"
#include "clock.h"
#include "conversions.h"

namespace lz {

DateTime SystemClock::currentDateTime() const {
    // std::time counts whole seconds, so the fraction never holds a partial one.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // A leap second (tm_sec 60) is clamped to 59 by makeDateTime.
    return makeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec);
}

// The local fields read as if they were UTC, less the system's own reading
// of them: what the local time is ahead of UTC then. A local time that does
// not exist (skipped at a change to summer time) gets the offset mktime
// gives it.
std::int32_t SystemClock::utcOffsetAt(DateTime local) const {
    const CivilTime t = splitDateTime(local);
    std::tm fields{};
    fields.tm_year = t.year - 1900;
    fields.tm_mon = t.month - 1;
    fields.tm_mday = t.day;
    fields.tm_hour = t.hour;
    fields.tm_min = t.minute;
    fields.tm_sec = t.second;
    fields.tm_isdst = -1;
    const std::time_t universal = std::mktime(&fields);
    if (universal == static_cast<std::time_t>(-1)) return 0;
    const std::int64_t asIfUtc =
        std::int64_t{dayCountOf(t.year, t.month, t.day) - dayCountOf(1970, 1, 1)} * 86400 +
        t.hour * 3600 + t.minute * 60 + t.second;
    return static_cast<std::int32_t>(asIfUtc - static_cast<std::int64_t>(universal));
}

std::int32_t Clock::utcOffsetAt(DateTime) const { return 0; }

}  // namespace lz
