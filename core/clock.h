#pragma once

#include <cstdint>

#include "date_time.h"

namespace lz {

// The one place the program reads the wall clock. Handlers take a Clock so that
// tests can put the program at any moment and move time forward themselves.
class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time to the whole second (the fraction holds whole seconds).
    virtual DateTime currentDateTime() const = 0;
    // Seconds east of UTC that the local time `local` is on, so that a moment
    // can be told with its offset and as a point on the universal time line.
    // A clock without a time zone is on UTC.
    virtual std::int32_t utcOffsetAt(DateTime local) const;
};

// The system's calendar time, converted to local time with the system's
// daylight-saving rules.
class SystemClock final : public Clock {
public:
    DateTime currentDateTime() const override;
    // The system's rules for that local time (daylight saving included).
    std::int32_t utcOffsetAt(DateTime local) const override;
};

}  // namespace lz
