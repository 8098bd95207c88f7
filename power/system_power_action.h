#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/power_request.h"

namespace lz::power {

// Power actions on the computer this program runs on, through the platform
// layer of the build (Linux: systemd-logind on the system bus; Windows: the
// Win32 calls, or their recording stand-in in test builds).

// Power action `code` (1..5), blocking until the system has answered (Linux:
// for at most 3 s).
bool performSystemPowerAction(int code, bool force);

// The program's power requests. Each has 3 s from the moment it is made for
// everything it asks of the system, and the caller's event loop runs on
// meanwhile: the outcome is handed to `done` on the thread that made this
// object, at once where the system answers at once (Windows), else later
// (Linux: through the Qt event loop, which must run there). The reason of a
// refusal is GBK text.
//
// An outcome that has not come half a second after its 3 s is a refusal.
// Ending this object waits for requests still in flight (at most what is left
// of their 3 s and that half second) and drops their outcomes; a request stuck
// even then (on a bus daemon that no longer answers) is left to end on its own.
class SystemPowerRequests {
public:
    SystemPowerRequests();
    ~SystemPowerRequests();

    SystemPowerRequests(const SystemPowerRequests&) = delete;
    SystemPowerRequests& operator=(const SystemPowerRequests&) = delete;

    void request(int code, bool force, std::function<void(PowerOutcome)> done);

    // request() as the handlers' PowerRequest, for as long as this object lives.
    PowerRequest powerRequest() {
        return [this](int code, bool force, std::function<void(PowerOutcome)> done) {
            request(code, force, std::move(done));
        };
    }

private:
    struct InFlight;
    std::unique_ptr<InFlight> inFlight_;
};

}  // namespace lz::power
