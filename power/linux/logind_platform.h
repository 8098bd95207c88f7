#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <chrono>

#include "power/power_platform.h"

namespace lz::power {

// The power platform of Linux: requests to systemd-logind
// (org.freedesktop.login1) on the system bus. It reports itself as NT-like, so
// that a shut-down switches the power off.
//
// One object serves one action. The connection is opened on the first call, so
// a request the decision logic refuses never reaches the bus, and closed with
// the object. All calls of the action share one deadline: each waits at most
// for what is left of it. No bus, no logind, an error reply and a reply that
// does not come in time all count as a refusal, and lastError() keeps what the
// bus or logind said about it.
class LogindPlatform final : public PowerPlatform {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    static constexpr int defaultTimeoutMs = 3000;

    // Talks to the system bus (DBUS_SYSTEM_BUS_ADDRESS, else the standard
    // socket); the action has `timeoutMs` from now.
    explicit LogindPlatform(int timeoutMs = defaultTimeoutMs);
    explicit LogindPlatform(Deadline deadline);
    // Talks to the bus at `busAddress`.
    LogindPlatform(QString busAddress, int timeoutMs);
    ~LogindPlatform() override;

    LogindPlatform(const LogindPlatform&) = delete;
    LogindPlatform& operator=(const LogindPlatform&) = delete;

    bool isNtPlatform() override { return true; }
    bool enableShutdownPrivilege(int code) override;
    bool exitWindows(std::uint32_t flags, std::uint32_t reason) override;
    bool setSystemPowerState(bool suspend, bool force) override;

    // The error text of the last call that failed (as UTF-16), empty when every
    // call was answered or logind's answer itself was the refusal.
    const QString& lastError() const { return lastError_; }

private:
    LogindPlatform(QString busAddress, Deadline deadline);

    QDBusConnection& bus();
    // Sends `message` and waits for its reply until the deadline.
    QDBusMessage call(const QDBusMessage& message);
    QDBusMessage callManager(const QString& method, const QVariantList& arguments);
    bool shutDownOrSleep(const QString& method, bool force);
    bool terminateOwnSession();

    QString busAddress_;  // empty: the system bus
    Deadline deadline_;
    QString connectionName_;
    QDBusConnection connection_;
    bool opened_ = false;
    QString lastError_;
};

}  // namespace lz::power
