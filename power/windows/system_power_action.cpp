/*
 * Carries out a power request entirely on the calling thread: request() runs
 * performSystemPowerAction, which creates a binding for that one call, and invokes done before it
 * returns. The build flag selects whether the binding makes the calls or records them.
 */
#include "power/system_power_action.h"

#include <utility>

#include "power/windows/windows_power_platform.h"

#ifdef LANZHOU_RECORD_POWER_REQUESTS
#include "power/windows/recording_binding.h"
#else
#include "power/windows/win32_binding.h"
#endif

namespace lz::power {

bool performSystemPowerAction(int code, bool force) {
#ifdef LANZHOU_RECORD_POWER_REQUESTS
    win32::RecordingBinding api(win32::RecordingBinding::recordFileOfThisRun());
#else
    win32::Win32Binding api;
#endif
    return performWin32PowerAction(api, code, force);
}

// The Win32 calls answer at once, so the outcome is handed over at once.
struct SystemPowerRequests::InFlight {};

SystemPowerRequests::SystemPowerRequests() = default;
SystemPowerRequests::~SystemPowerRequests() = default;

void SystemPowerRequests::request(int code, bool force, std::function<void(PowerOutcome)> done) {
    // The bool carries no reason, so every refusal reaches done as unexplained. The action is
    // requested even when done is empty.
    const bool accepted = performSystemPowerAction(code, force);
    if (done)
        done(accepted ? PowerOutcome::acceptance()
                      : PowerOutcome::refusalFor(PowerRefusal::unexplained));
}

}  // namespace lz::power
