#include "power/system_power_action.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QStringEncoder>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "power/linux/logind_platform.h"
#include "power/power_action.h"

namespace lz::power {

namespace {

Text toGbk(const QString& text) {
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The decision logic over logind, blocking until logind answers or the
// deadline has passed.
PowerOutcome performOnLogind(int code, bool force, LogindPlatform::Deadline deadline) {
    LogindPlatform logind(deadline);
    if (performPowerAction(logind, code, force)) return {true, {}};
    return {false, toGbk(logind.lastError())};
}

}  // namespace

bool performSystemPowerAction(int code, bool force) {
    return performOnLogind(code, force, std::chrono::steady_clock::now() +
                                            std::chrono::milliseconds(LogindPlatform::defaultTimeoutMs))
        .accepted;
}

// Each request runs the blocking decision logic on a thread of its own, with a
// D-Bus connection of its own, and posts the outcome to `receiver`, which lives
// on the thread that made the requests.
//
// logind's calls end at the deadline, but opening the connection has no
// timeout of its own: a bus daemon that has stopped answering would hold the
// thread indefinitely. So the requesting side keeps the deadline too, with a
// little grace: an outcome that has not come by then is a refusal, and at the
// end a thread that is still not done by then is left to finish on its own.
// Nothing it could still post reaches anyone, since the receiver is gone.
namespace {

constexpr std::chrono::milliseconds grace{500};

// What a request's thread shares with the requesting side.
struct Shared {
    std::mutex mutex;
    std::condition_variable finished;
    QObject* receiver = nullptr;  // null once the requests have ended
};

struct Request {
    std::thread thread;
    LogindPlatform::Deadline deadline;
    bool finished = false;   // under Shared::mutex
    bool delivered = false;  // requesting side only
};

}  // namespace

struct SystemPowerRequests::InFlight {
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::list<std::shared_ptr<Request>> requests;
    QObject receiver;

    InFlight() { shared->receiver = &receiver; }

    void forget(const std::shared_ptr<Request>& request) {
        request->thread.join();
        requests.remove(request);
    }
};

SystemPowerRequests::SystemPowerRequests() : inFlight_(std::make_unique<InFlight>()) {}

SystemPowerRequests::~SystemPowerRequests() {
    Shared& shared = *inFlight_->shared;
    std::unique_lock lock(shared.mutex);
    shared.receiver = nullptr;
    for (const std::shared_ptr<Request>& request : inFlight_->requests) {
        shared.finished.wait_until(lock, request->deadline + grace, [&] { return request->finished; });
        if (request->finished)
            request->thread.join();
        else
            request->thread.detach();
    }
}

void SystemPowerRequests::request(int code, bool force, std::function<void(PowerOutcome)> done) {
    auto request = std::make_shared<Request>();
    request->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LogindPlatform::defaultTimeoutMs);
    InFlight& inFlight = *inFlight_;
    inFlight.requests.push_back(request);

    // Whichever comes first, the outcome or the end of the grace, is told; the
    // other finds it told already.
    auto deliver = [request, done = std::move(done)](const PowerOutcome& outcome) {
        if (std::exchange(request->delivered, true)) return;
        if (done) done(outcome);
    };
    QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(request->deadline + grace -
                                                                      std::chrono::steady_clock::now()),
                       &inFlight.receiver, [deliver] { deliver(PowerOutcome{false, {}}); });

    request->thread = std::thread([shared = inFlight.shared, request, &inFlight, deliver, code, force] {
        const PowerOutcome outcome = performOnLogind(code, force, request->deadline);
        std::lock_guard lock(shared->mutex);
        request->finished = true;
        shared->finished.notify_all();
        if (!shared->receiver) return;
        // Runs on the requesting thread, only while the receiver (and with it
        // `inFlight`) exists.
        QMetaObject::invokeMethod(
            shared->receiver,
            [&inFlight, request, deliver, outcome] {
                inFlight.forget(request);
                deliver(outcome);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace lz::power
