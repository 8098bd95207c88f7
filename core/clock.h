#pragma once

#include "date_time.h"

namespace lz {

// The one place the program reads the wall clock. Handlers take a Clock so that
// tests can put the program at any moment and move time forward themselves.
class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time to the whole second (the fraction holds whole seconds).
    virtual DateTime currentDateTime() const = 0;
};

// The system's calendar time, converted to local time with the system's
// daylight-saving rules.
class SystemClock final : public Clock {
public:
    DateTime currentDateTime() const override;
};

}  // namespace lz
