#include "power/system_power_action.h"

#include "power/linux/logind_platform.h"
#include "power/power_action.h"

namespace lz::power {

bool performSystemPowerAction(int code, bool force) {
    LogindPlatform logind;
    return performPowerAction(logind, code, force);
}

}  // namespace lz::power
