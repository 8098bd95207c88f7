#pragma once

#include <cstdint>

#include "core/clock.h"

namespace lz::ui {

// A wall clock that only moves when told to: local time is the start moment
// plus the elapsed virtual milliseconds, in whole seconds. Kept as integer
// seconds so that no rounding builds up over long runs.
class VirtualClock final : public Clock {
public:
    // `start` is rounded to the nearest whole second.
    explicit VirtualClock(DateTime start);

    DateTime currentDateTime() const override;
    // One fixed offset for every moment, UTC until set.
    std::int32_t utcOffsetAt(DateTime) const override { return utcOffset_; }
    void setUtcOffset(std::int32_t secondsEast) { utcOffset_ = secondsEast; }

    // Moves time forward; a negative step is a fault of the caller and throws
    // std::invalid_argument.
    void advance(std::int64_t milliseconds);
    std::int64_t elapsedMilliseconds() const { return elapsedMs_; }

private:
    std::int64_t startSeconds_;  // seconds since 1899-12-30 00:00:00, linear
    std::int64_t elapsedMs_ = 0;
    std::int32_t utcOffset_ = 0;
};

}  // namespace lz::ui
