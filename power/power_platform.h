#pragma once

#include "core/power_request.h"

namespace lz::power {

// The five power actions, by the codes the action list carries as item values.
enum class PowerAction {
    shutDown = 1,  // and switch the power off
    restart = 2,
    logOff = 3,
    standby = 4,
    hibernate = 5,
};

// What the decision logic needs of an operating system, one action at a time.
// Each layer answers with its own means: Windows enables one privilege for
// every action and builds ExitWindowsEx flags; Linux asks logind the action's
// own question and makes the action's own call.
class PowerPlatform {
public:
    virtual ~PowerPlatform() = default;

    // The permission step: accepted when this process may now carry out
    // `action`; otherwise why not.
    virtual PowerOutcome mayRun(PowerAction action) = 0;

    // Asks the system to carry out `action`; `force` means it does not wait for
    // running applications. The system's answer, as it gave it.
    virtual PowerOutcome request(PowerAction action, bool force) = 0;
};

}  // namespace lz::power
