#pragma once

#include <cstdint>
#include <string_view>

#include "controls.h"

namespace lz {

// How near a running schedule is to its action, as the warning before it
// tells: from 60 remaining seconds on, and again, replaced, from 10 on.
enum class WarningStage { None, Early, Final };

inline constexpr std::int32_t kEarlyWarningSeconds = 60;
inline constexpr std::int32_t kFinalWarningSeconds = 10;

constexpr WarningStage warningStageFor(std::int32_t remainingSeconds) {
    if (remainingSeconds <= kFinalWarningSeconds) return WarningStage::Final;
    if (remainingSeconds <= kEarlyWarningSeconds) return WarningStage::Early;
    return WarningStage::None;
}

// Where the timer controller sends the warning of a schedule, named by the
// timer that runs it (时钟2 or 时钟3). It only says what to show and when; the
// schedule's timing never depends on it.
class ScheduleWarnings {
public:
    virtual ~ScheduleWarnings() = default;
    // Shows the schedule's warning, or replaces the one already shown.
    virtual void showWarning(Controls& window, std::string_view timer,
                             std::int32_t remainingSeconds) = 0;
    virtual void withdrawWarning(Controls& window, std::string_view timer) = 0;
};

}  // namespace lz
