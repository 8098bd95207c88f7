#pragma once

#include <QDBusConnection>
#include <QString>

#include "power/power_platform.h"

namespace lz::power {

// The power platform of Linux: requests to systemd-logind
// (org.freedesktop.login1) on the system bus. It reports itself as NT-like, so
// that a shut-down switches the power off.
//
// The connection is opened on the first request, so a request the decision
// logic refuses never reaches the bus, and closed with the object. Every call
// waits at most `timeoutMs`; no bus, no logind, an error reply and a reply that
// does not come in time all count as a refusal.
class LogindPlatform final : public PowerPlatform {
public:
    static constexpr int defaultTimeoutMs = 3000;

    // Talks to the system bus (DBUS_SYSTEM_BUS_ADDRESS, else the standard socket).
    explicit LogindPlatform(int timeoutMs = defaultTimeoutMs);
    // Talks to the bus at `busAddress`.
    explicit LogindPlatform(QString busAddress, int timeoutMs = defaultTimeoutMs);
    ~LogindPlatform() override;

    LogindPlatform(const LogindPlatform&) = delete;
    LogindPlatform& operator=(const LogindPlatform&) = delete;

    bool isNtPlatform() override { return true; }
    bool enableShutdownPrivilege() override;
    bool exitWindows(std::uint32_t flags, std::uint32_t reason) override;
    bool setSystemPowerState(bool suspend, bool force) override;

private:
    QDBusConnection& bus();
    bool callManager(const QString& method, const QVariantList& arguments, QVariantList* replyArguments = nullptr);
    bool shutDownOrSleep(const QString& method, bool force);
    bool terminateOwnSession();

    QString busAddress_;  // empty: the system bus
    int timeoutMs_;
    QString connectionName_;
    QDBusConnection connection_;
    bool opened_ = false;
};

}  // namespace lz::power
