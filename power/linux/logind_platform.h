#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <chrono>

#include "power/power_platform.h"

namespace lz::power {

// The power platform of Linux: requests to systemd-logind
// (org.freedesktop.login1) on the system bus.
//
// One object serves one action. The connection is opened on the first call, so
// a request the decision logic refuses never reaches the bus, and closed with
// the object. All calls of the action share one deadline: each waits at most
// for what is left of it. No bus, no logind and an error reply are refusals of
// their class (classifyDBusError); a reply that does not come in time is
// notAnsweredYet. lastError() keeps what the bus or logind said.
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

    // Asks logind the action's own question (CanPowerOff, CanReboot,
    // CanSuspend, CanHibernate); ending the user's own session needs none.
    PowerOutcome mayRun(PowerAction action) override;
    // PowerOff, Reboot, Suspend, Hibernate, or ending the user's session.
    PowerOutcome request(PowerAction action, bool force) override;

    // The error text of the last call that failed (as UTF-16), empty when every
    // call was answered or logind's answer itself was the refusal.
    const QString& lastError() const { return lastError_; }

private:
    LogindPlatform(QString busAddress, Deadline deadline);

    QDBusConnection& bus();
    // Sends `message` and waits for its reply until the deadline.
    QDBusMessage call(const QDBusMessage& message);
    QDBusMessage callManager(const QString& method, const QVariantList& arguments);
    // The outcome of a call that got no proper reply.
    PowerOutcome failure(const QDBusMessage& reply) const;
    PowerOutcome shutDownOrSleep(const QString& method, bool force);
    PowerOutcome refusalOfRequest(const QString& method, const QDBusMessage& reply);
    bool blockInhibitorHeld(const QString& what);
    PowerOutcome terminateUsersSession();
    PowerOutcome findGraphicalSession(QString* sessionPath);

    QString busAddress_;  // empty: the system bus
    Deadline deadline_;
    QString connectionName_;
    QDBusConnection connection_;
    bool opened_ = false;
    QString lastError_;
};

}  // namespace lz::power
