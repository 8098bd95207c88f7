#include "logind_platform.h"

#include <unistd.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <atomic>

namespace lz::power {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// Flag of logind's *WithFlags requests (systemd 252: SD_LOGIND_ROOT_CHECK_INHIBITORS):
// honour block inhibitors even for a caller privileged enough to override them.
constexpr quint64 rootCheckInhibitors = quint64{1} << 0;

// Each platform object has a connection of its own, so that closing it cannot
// close a connection that someone else in the process shares.
QString newConnectionName() {
    static std::atomic<unsigned> count{0};
    return QStringLiteral("lanzhou-power-%1").arg(++count);
}

}  // namespace

LogindPlatform::LogindPlatform(int timeoutMs) : LogindPlatform(QString(), timeoutMs) {}

LogindPlatform::LogindPlatform(QString busAddress, int timeoutMs)
    : busAddress_(std::move(busAddress)), timeoutMs_(timeoutMs), connectionName_(newConnectionName()),
      connection_(connectionName_) {}

LogindPlatform::~LogindPlatform() {
    if (opened_)
        QDBusConnection::disconnectFromBus(connectionName_);
}

QDBusConnection& LogindPlatform::bus() {
    if (!opened_) {
        opened_ = true;
        connection_ = busAddress_.isEmpty()
                          ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, connectionName_)
                          : QDBusConnection::connectToBus(busAddress_, connectionName_);
    }
    return connection_;
}

bool LogindPlatform::callManager(const QString& method, const QVariantList& arguments,
                                 QVariantList* replyArguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(logindService, managerPath, managerInterface, method);
    call.setArguments(arguments);
    // Blocks without running an event loop, for at most timeoutMs_; a bus that is
    // not connected answers at once with an error.
    const QDBusMessage reply = bus().call(call, QDBus::Block, timeoutMs_);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    if (replyArguments)
        *replyArguments = reply.arguments();
    return true;
}

// "May shut the system down" is logind's own answer for switching the power
// off: "yes" only; "challenge" would need a password that a scheduled action
// can never ask for, and "no" or "na" are refusals.
bool LogindPlatform::enableShutdownPrivilege() {
    QVariantList answer;
    if (!callManager(QStringLiteral("CanPowerOff"), {}, &answer))
        return false;
    return answer.size() == 1 && answer.front().metaType() == QMetaType::fromType<QString>() &&
           answer.front().toString() == QLatin1String("yes");
}

// logind has no reason codes: `reason` has nothing to travel with.
bool LogindPlatform::exitWindows(std::uint32_t flags, std::uint32_t /*reason*/) {
    const bool force = (flags & exit_flags::force) != 0;
    switch (flags & ~exit_flags::force) {
    case exit_flags::powerOff:
        return shutDownOrSleep(QStringLiteral("PowerOff"), force);
    case exit_flags::reboot:
        return shutDownOrSleep(QStringLiteral("Reboot"), force);
    case exit_flags::logOff:
        return terminateOwnSession();
    default:
        // A plain shut-down without switching off is asked for only on a
        // platform that is not NT-like, which this one never is.
        return false;
    }
}

bool LogindPlatform::setSystemPowerState(bool suspend, bool force) {
    return shutDownOrSleep(suspend ? QStringLiteral("Suspend") : QStringLiteral("Hibernate"), force);
}

// PowerOff, Reboot, Suspend and Hibernate in their *WithFlags form, which (in
// systemd 252) takes no interactive argument and never lets polkit prompt: a
// scheduled action cannot wait for a password. No form waits for applications
// to agree; what force changes is how block inhibitors count:
//  - forced (flags 0): logind overrides block inhibitors held by others for a
//    caller with CAP_SYS_BOOT (root); for anyone else only when polkit grants
//    the matching *-ignore-inhibit action without asking (Debian's default
//    asks, so logind refuses and the request gives false).
//  - not forced (SD_LOGIND_ROOT_CHECK_INHIBITORS): root too is refused while a
//    block inhibitor is held; for other callers nothing changes.
// Delay inhibitors get their bounded grace (InhibitDelayMaxSec) either way;
// logind runs it after replying, so it never holds up the call.
bool LogindPlatform::shutDownOrSleep(const QString& method, bool force) {
    const quint64 flags = force ? 0 : rootCheckInhibitors;
    return callManager(method + QStringLiteral("WithFlags"), {QVariant::fromValue(flags)});
}

// Logging off means ending the login session this process belongs to:
// GetSessionByPID finds it, Session.Terminate ends it. logind has no gentler
// log-off that asks applications first, so with or without force this stops
// every process of the session (SIGTERM, then SIGKILL when the session's scope
// outlasts its stop timeout). logind lets the session's owner do this without
// polkit.
bool LogindPlatform::terminateOwnSession() {
    QVariantList answer;
    if (!callManager(QStringLiteral("GetSessionByPID"), {QVariant::fromValue(quint32(::getpid()))}, &answer))
        return false;
    if (answer.size() != 1 || answer.front().metaType() != QMetaType::fromType<QDBusObjectPath>())
        return false;
    const QString sessionPath = answer.front().value<QDBusObjectPath>().path();

    const QDBusMessage terminate =
        QDBusMessage::createMethodCall(logindService, sessionPath, sessionInterface, QStringLiteral("Terminate"));
    return bus().call(terminate, QDBus::Block, timeoutMs_).type() == QDBusMessage::ReplyMessage;
}

}  // namespace lz::power
