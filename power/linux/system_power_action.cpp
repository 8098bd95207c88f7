#include "power/system_power_action.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QStringEncoder>
#include <chrono>
#include <list>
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
// on the thread that made the requests. A finished thread is joined when its
// outcome is handed over; the destructor joins the others, and the receiver,
// which goes after that, takes their posted outcomes with it unseen.
struct SystemPowerRequests::InFlight {
    std::list<std::thread> workers;
    QObject receiver;
};

SystemPowerRequests::SystemPowerRequests() : inFlight_(std::make_unique<InFlight>()) {}

SystemPowerRequests::~SystemPowerRequests() {
    for (std::thread& worker : inFlight_->workers) worker.join();
}

void SystemPowerRequests::request(int code, bool force, std::function<void(PowerOutcome)> done) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(LogindPlatform::defaultTimeoutMs);
    InFlight& inFlight = *inFlight_;
    const auto worker = inFlight.workers.emplace(inFlight.workers.end());
    // The thread touches nothing of `inFlight` but the receiver; the list and
    // `worker` belong to this thread, where the posted outcome runs.
    *worker = std::thread([&inFlight, worker, code, force, deadline, done = std::move(done)] {
        PowerOutcome outcome = performOnLogind(code, force, deadline);
        QMetaObject::invokeMethod(
            &inFlight.receiver,
            [&inFlight, worker, done, outcome = std::move(outcome)] {
                worker->join();
                inFlight.workers.erase(worker);
                if (done) done(outcome);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace lz::power
