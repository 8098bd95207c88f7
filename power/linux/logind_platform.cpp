#include "logind_platform.h"

#include <unistd.h>

#include <QDBusObjectPath>
#include <algorithm>
#include <atomic>
#include <climits>
#include <utility>

#include "power/power_action.h"

namespace lz::power {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString unknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");

// Flag of logind's *WithFlags requests (systemd 252: SD_LOGIND_ROOT_CHECK_INHIBITORS):
// honour block inhibitors even for a caller privileged enough to override them.
constexpr quint64 rootCheckInhibitors = quint64{1} << 0;

// Set once logind has answered a *WithFlags request with UnknownMethod
// (systemd before 248, several elogind releases): from then on, for the rest of
// the run, every request goes straight to the plain call.
std::atomic<bool> onlyPlainRequests{false};

// Each platform object has a connection of its own, so that closing it cannot
// close a connection that someone else in the process shares.
QString newConnectionName() {
    static std::atomic<unsigned> count{0};
    return QStringLiteral("lanzhou-power-%1").arg(++count);
}

LogindPlatform::Deadline deadlineIn(int timeoutMs) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
}

bool isReply(const QDBusMessage& message) { return message.type() == QDBusMessage::ReplyMessage; }

}  // namespace

LogindPlatform::LogindPlatform(int timeoutMs) : LogindPlatform(QString(), deadlineIn(timeoutMs)) {}

LogindPlatform::LogindPlatform(Deadline deadline) : LogindPlatform(QString(), deadline) {}

LogindPlatform::LogindPlatform(QString busAddress, int timeoutMs)
    : LogindPlatform(std::move(busAddress), deadlineIn(timeoutMs)) {}

LogindPlatform::LogindPlatform(QString busAddress, Deadline deadline)
    : busAddress_(std::move(busAddress)), deadline_(deadline), connectionName_(newConnectionName()),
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

// Blocks without running an event loop, until the reply or the deadline; a bus
// that is not connected answers at once with an error. A call made when the
// deadline has passed still gets a millisecond, so that it fails as a timeout
// rather than waiting for libdbus's default of 25 s.
QDBusMessage LogindPlatform::call(const QDBusMessage& message) {
    using namespace std::chrono;
    const auto left = ceil<milliseconds>(deadline_ - steady_clock::now()).count();
    const int timeoutMs = static_cast<int>(std::clamp<decltype(left)>(left, 1, INT_MAX));
    QDBusMessage reply = bus().call(message, QDBus::Block, timeoutMs);
    if (!isReply(reply))
        lastError_ = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return reply;
}

QDBusMessage LogindPlatform::callManager(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(logindService, managerPath, managerInterface, method);
    message.setArguments(arguments);
    return call(message);
}

// Each action has its own question: logind may allow standby to a user whom it
// would ask for a password to switch the power off (another user logged in).
// Only "yes" grants it: "challenge" would need a password that a scheduled
// action can never ask for, and "no" or "na" are refusals. Ending one's own
// session needs no one's leave, so log-off asks nothing.
bool LogindPlatform::enableShutdownPrivilege(int code) {
    QString question;
    switch (code) {
    case action_code::shutDown:
        question = QStringLiteral("CanPowerOff");
        break;
    case action_code::restart:
        question = QStringLiteral("CanReboot");
        break;
    case action_code::logOff:
        return true;
    case action_code::standby:
        question = QStringLiteral("CanSuspend");
        break;
    case action_code::hibernate:
        question = QStringLiteral("CanHibernate");
        break;
    default:
        return false;
    }
    const QDBusMessage reply = callManager(question, {});
    if (!isReply(reply))
        return false;
    const QVariantList answer = reply.arguments();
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
//
// A logind without the *WithFlags form gets the plain call with interactive
// false. That form has no flags: a request that is not forced is then treated
// like a forced one, which only matters for root.
bool LogindPlatform::shutDownOrSleep(const QString& method, bool force) {
    if (!onlyPlainRequests.load()) {
        const quint64 flags = force ? 0 : rootCheckInhibitors;
        const QDBusMessage reply = callManager(method + QStringLiteral("WithFlags"), {QVariant::fromValue(flags)});
        if (reply.type() != QDBusMessage::ErrorMessage || reply.errorName() != unknownMethod)
            return isReply(reply);
        onlyPlainRequests.store(true);
    }
    const bool interactive = false;
    return isReply(callManager(method, {QVariant::fromValue(interactive)}));
}

// Logging off means ending the login session this process belongs to:
// GetSessionByPID finds it, Session.Terminate ends it. logind has no gentler
// log-off that asks applications first, so with or without force this stops
// every process of the session (SIGTERM, then SIGKILL when the session's scope
// outlasts its stop timeout). logind lets the session's owner do this without
// polkit.
bool LogindPlatform::terminateOwnSession() {
    const QDBusMessage reply = callManager(QStringLiteral("GetSessionByPID"), {QVariant::fromValue(quint32(::getpid()))});
    if (!isReply(reply))
        return false;
    const QVariantList answer = reply.arguments();
    if (answer.size() != 1 || answer.front().metaType() != QMetaType::fromType<QDBusObjectPath>())
        return false;
    const QString sessionPath = answer.front().value<QDBusObjectPath>().path();

    return isReply(call(
        QDBusMessage::createMethodCall(logindService, sessionPath, sessionInterface, QStringLiteral("Terminate"))));
}

}  // namespace lz::power
