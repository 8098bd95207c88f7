#include "power/system_power_action.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "power/linux/logind_platform.h"
#include "power/outcome_relay.h"
#include "power/power_action.h"

namespace lz::power {

namespace {

using Clock = std::chrono::steady_clock;

// How long the user waits before being told that the system has not answered.
constexpr std::chrono::milliseconds answerTime{LogindPlatform::defaultTimeoutMs};
// How long a request listens for logind's answer in all: logind may carry out
// a request slowly (delay inhibitors, a slow polkit) and answer well after
// answerTime; this is libdbus's own default patience for a reply.
constexpr std::chrono::milliseconds listeningTime{25000};
// What the end of the requests grants a request beyond its answerTime.
constexpr std::chrono::milliseconds grace{500};

// The decision logic over logind, blocking until logind answers or the
// deadline has passed.
PowerOutcome performOnLogind(int code, bool force, LogindPlatform::Deadline deadline) {
    LogindPlatform logind(deadline);
    return performPowerAction(logind, code, force);
}

std::thread startThread(std::function<void()> work) { return std::thread(std::move(work)); }

}  // namespace

// Each request runs the blocking decision logic on a thread of its own, with a
// D-Bus connection of its own, and posts the outcome to `receiver`, which lives
// on the thread that made the requests.
//
// logind's calls end at the listening deadline, but opening the connection has
// no timeout of its own: a bus daemon that has stopped answering would hold the
// thread indefinitely. So the requesting side keeps its own time: an outcome
// that has not come by answerTime is told as not answered yet, and at the end a
// thread that is still not done shortly after its answerTime is left to finish
// on its own. Nothing it could still post reaches anyone, since the receiver is
// gone.
namespace {

// What a request's thread shares with the requesting side.
struct Shared {
    std::mutex mutex;
    std::condition_variable finished;
    QObject* receiver = nullptr;  // null once the requests have ended
};

struct Request {
    std::thread thread;
    Clock::time_point answerBy;
    bool finished = false;  // under Shared::mutex
};

}  // namespace

struct SystemPowerRequests::InFlight {
    explicit InFlight(StartWorker start) : startWorker(std::move(start)) {
        shared->receiver = &receiver;
    }

    StartWorker startWorker;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::list<std::shared_ptr<Request>> requests;
    QObject receiver;

    void forget(const std::shared_ptr<Request>& request) {
        request->thread.join();
        requests.remove(request);
    }
};

SystemPowerRequests::SystemPowerRequests() : SystemPowerRequests(startThread) {}

SystemPowerRequests::SystemPowerRequests(StartWorker startWorker)
    : inFlight_(std::make_unique<InFlight>(std::move(startWorker))) {}

SystemPowerRequests::~SystemPowerRequests() {
    Shared& shared = *inFlight_->shared;
    std::unique_lock lock(shared.mutex);
    shared.receiver = nullptr;
    for (const std::shared_ptr<Request>& request : inFlight_->requests) {
        shared.finished.wait_until(lock, request->answerBy + grace,
                                   [&] { return request->finished; });
        if (request->finished)
            request->thread.join();
        else
            request->thread.detach();
    }
}

void SystemPowerRequests::request(int code, bool force, std::function<void(PowerOutcome)> done) {
    auto request = std::make_shared<Request>();
    const Clock::time_point start = Clock::now();
    request->answerBy = start + answerTime;
    InFlight& inFlight = *inFlight_;

    auto relay = std::make_shared<OutcomeRelay>(std::move(done));
    auto deliver = [relay](const PowerOutcome& outcome) { relay->tell(outcome); };

    const LogindPlatform::Deadline listenUntil = start + listeningTime;
    auto work = [shared = inFlight.shared, request, &inFlight, deliver, code, force, listenUntil] {
        const PowerOutcome outcome = performOnLogind(code, force, listenUntil);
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
    };
    // Without a thread the request is never made: the user hears so at once,
    // and nothing of it stays behind.
    try {
        request->thread = inFlight.startWorker(std::move(work));
    } catch (const std::exception&) {
        deliver(PowerOutcome::refusalFor(PowerRefusal::notSent));
        return;
    }
    inFlight.requests.push_back(request);

    // Precise: a coarse timer may end up to 5 % early, before the 3 s are over.
    QTimer::singleShot(
        std::chrono::ceil<std::chrono::milliseconds>(request->answerBy - Clock::now()),
        Qt::PreciseTimer, &inFlight.receiver, [deliver] { deliver(PowerOutcome::noAnswerYet()); });
}

}  // namespace lz::power
