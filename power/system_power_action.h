#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/power_request.h"

#ifndef _WIN32
#include <thread>
#endif

namespace lz::power {

// Power actions on the computer this program runs on, through the platform
// layer of the build (Linux: systemd-logind on the system bus; Windows: the
// Win32 calls, or their recording stand-in in test builds).

#ifdef _WIN32
// Power action `code` (1..5), blocking until the system has answered; true
// when it accepted. Windows answers at once.
bool performSystemPowerAction(int code, bool force);
#endif

// The program's power requests. The caller's event loop runs on while the
// system answers: the outcome is handed to `done` on the thread that made this
// object, at once where the system answers at once (Windows), else later
// (Linux: through the Qt event loop, which must run there).
//
// Linux: a request that has no answer 3 s after it was made is told as
// notAnsweredYet; the request goes on listening for a while (25 s from the
// start), and a refusal that comes later is told then, an acceptance too (see
// PowerRequest). A request that cannot even be started (no thread for it) is
// refused as notSent at once. Ending this object waits for requests still in
// flight (at most what is left of their 3 s and half a second) and drops their
// outcomes; a request still waiting then is left to end on its own.
class SystemPowerRequests {
public:
    SystemPowerRequests();
#ifndef _WIN32
    // Starts the thread that carries out one request, as std::thread's
    // constructor does, and throws as it does (std::system_error) when no
    // thread can be had.
    using StartWorker = std::function<std::thread(std::function<void()> work)>;
    explicit SystemPowerRequests(StartWorker startWorker);
#endif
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
