#include <ctime>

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

}  // namespace lz
