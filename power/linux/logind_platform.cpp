#include "logind_platform.h"

#include <unistd.h>

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <climits>
#include <utility>

#include "power/linux/dbus_error_class.h"

namespace lz::power {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString unknownMethod = QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
const QString noSessionForPid = QStringLiteral("org.freedesktop.login1.NoSessionForPID");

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
    : busAddress_(std::move(busAddress)),
      deadline_(deadline),
      connectionName_(newConnectionName()),
      connection_(connectionName_) {}

LogindPlatform::~LogindPlatform() {
    if (opened_) QDBusConnection::disconnectFromBus(connectionName_);
}

QDBusConnection& LogindPlatform::bus() {
    if (!opened_) {
        opened_ = true;
        connection_ =
            busAddress_.isEmpty()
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
    QDBusMessage message =
        QDBusMessage::createMethodCall(logindService, managerPath, managerInterface, method);
    message.setArguments(arguments);
    return call(message);
}

// The system's own words about a failure, in GBK.
static Text toGbk(const QString& text) {
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

PowerOutcome LogindPlatform::failure(const QDBusMessage& reply) const {
    const DBusErrorClass meaning = classifyDBusError(reply.errorName().toStdString());
    if (meaning.state == PowerOutcome::State::notAnsweredYet) return PowerOutcome::noAnswerYet();
    // Words of the system only where no class of ours says it better.
    return PowerOutcome::refusalFor(
        meaning.refusal, meaning.refusal == PowerRefusal::unexplained ? toGbk(lastError_) : Text());
}

// Each action has its own question: logind may allow standby to a user whom it
// would ask for a password to switch the power off (another user logged in).
// Only "yes" grants it: "challenge" would need a password that a scheduled
// action can never ask for, "no" is a refusal, and "na" means this computer
// cannot do it. Ending one's own session needs no one's leave, so log-off asks
// nothing.
PowerOutcome LogindPlatform::mayRun(PowerAction action) {
    QString question;
    switch (action) {
        case PowerAction::shutDown: question = QStringLiteral("CanPowerOff"); break;
        case PowerAction::restart: question = QStringLiteral("CanReboot"); break;
        case PowerAction::logOff: return PowerOutcome::acceptance();
        case PowerAction::standby: question = QStringLiteral("CanSuspend"); break;
        case PowerAction::hibernate: question = QStringLiteral("CanHibernate"); break;
    }
    const QDBusMessage reply = callManager(question, {});
    if (!isReply(reply)) return failure(reply);
    const QVariantList answer = reply.arguments();
    if (answer.size() != 1 || answer.front().metaType() != QMetaType::fromType<QString>())
        return PowerOutcome::refusalFor(PowerRefusal::unexplained);
    const QString word = answer.front().toString();
    if (word == QLatin1String("yes")) return PowerOutcome::acceptance();
    if (word == QLatin1String("challenge") || word == QLatin1String("no"))
        return PowerOutcome::refusalFor(PowerRefusal::noPermission);
    if (word == QLatin1String("na")) return PowerOutcome::refusalFor(PowerRefusal::notSupported);
    return PowerOutcome::refusalFor(PowerRefusal::unexplained);
}

PowerOutcome LogindPlatform::request(PowerAction action, bool force) {
    switch (action) {
        case PowerAction::shutDown: return shutDownOrSleep(QStringLiteral("PowerOff"), force);
        case PowerAction::restart: return shutDownOrSleep(QStringLiteral("Reboot"), force);
        case PowerAction::logOff: return terminateUsersSession();
        case PowerAction::standby: return shutDownOrSleep(QStringLiteral("Suspend"), force);
        case PowerAction::hibernate: return shutDownOrSleep(QStringLiteral("Hibernate"), force);
    }
    return PowerOutcome::refusalFor(PowerRefusal::unexplained);
}

// PowerOff, Reboot, Suspend and Hibernate in their *WithFlags form, which (in
// systemd 252) takes no interactive argument and never lets polkit prompt: a
// scheduled action cannot wait for a password. No form waits for applications
// to agree; what force changes is how block inhibitors count:
//  - forced (flags 0): logind overrides block inhibitors held by others for a
//    caller with CAP_SYS_BOOT (root); for anyone else only when polkit grants
//    the matching *-ignore-inhibit action without asking (Debian's default
//    asks, so logind refuses and the request is refused).
//  - not forced (SD_LOGIND_ROOT_CHECK_INHIBITORS): root too is refused while a
//    block inhibitor is held; for other callers nothing changes.
// Delay inhibitors get their bounded grace (InhibitDelayMaxSec) either way;
// logind runs it after replying, so it never holds up the call.
//
// A logind without the *WithFlags form gets the plain call with interactive
// false. That form has no flags: a request that is not forced is then treated
// like a forced one, which only matters for root.
PowerOutcome LogindPlatform::shutDownOrSleep(const QString& method, bool force) {
    if (!onlyPlainRequests.load()) {
        const quint64 flags = force ? 0 : rootCheckInhibitors;
        const QDBusMessage reply =
            callManager(method + QStringLiteral("WithFlags"), {QVariant::fromValue(flags)});
        if (isReply(reply)) return PowerOutcome::acceptance();
        if (reply.errorName() != unknownMethod) return refusalOfRequest(method, reply);
        onlyPlainRequests.store(true);
        lastError_.clear();
    }
    const bool interactive = false;
    const QDBusMessage reply = callManager(method, {QVariant::fromValue(interactive)});
    return isReply(reply) ? PowerOutcome::acceptance() : refusalOfRequest(method, reply);
}

// The question was answered "yes", so a request refused for want of
// permission was most likely refused for a block inhibitor that polkit would
// not let this caller override without a password (systemd 252 says no more
// than that; later releases name BlockedByInhibitorLock themselves). Then the
// user is told what is in the way rather than that the permission is lacking.
PowerOutcome LogindPlatform::refusalOfRequest(const QString& method, const QDBusMessage& reply) {
    PowerOutcome outcome = failure(reply);
    if (outcome.refused() && outcome.refusal == PowerRefusal::noPermission &&
        blockInhibitorHeld(method == QLatin1String("Suspend") ||
                                   method == QLatin1String("Hibernate")
                               ? QStringLiteral("sleep")
                               : QStringLiteral("shutdown")))
        outcome.refusal = PowerRefusal::inTheWay;
    return outcome;
}

// Whether anyone holds a block inhibitor on `what` (logind's "shutdown" or
// "sleep"); no answer counts as none.
bool LogindPlatform::blockInhibitorHeld(const QString& what) {
    const QDBusMessage reply = callManager(QStringLiteral("ListInhibitors"), {});
    if (!isReply(reply) || reply.arguments().size() != 1 ||
        reply.arguments().front().metaType() != QMetaType::fromType<QDBusArgument>())
        return false;
    const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
    if (list.currentSignature() != QLatin1String("a(ssssuu)")) return false;
    bool held = false;
    list.beginArray();
    while (!list.atEnd()) {
        QString kinds, who, why, mode;
        quint32 uid = 0, pid = 0;
        list.beginStructure();
        list >> kinds >> who >> why >> mode >> uid >> pid;
        list.endStructure();
        if (mode == QLatin1String("block") && kinds.split(QLatin1Char(':')).contains(what))
            held = true;
    }
    list.endArray();
    return held;
}

// Logging off means ending the user's login session: the one this process
// belongs to, found by GetSessionByPID, or, for a process the desktop started
// outside any session (GNOME and Plasma run programs in systemd user scopes,
// and logind answers NoSessionForPID), the user's graphical session.
// Session.Terminate ends it. logind has no gentler log-off that asks
// applications first, so with or without force this stops every process of
// the session (SIGTERM, then SIGKILL when the session's scope outlasts its stop
// timeout). logind lets the session's owner do this without polkit.
PowerOutcome LogindPlatform::terminateUsersSession() {
    QString sessionPath;
    const QDBusMessage reply =
        callManager(QStringLiteral("GetSessionByPID"), {QVariant::fromValue(quint32(::getpid()))});
    if (isReply(reply)) {
        const QVariantList answer = reply.arguments();
        if (answer.size() != 1 ||
            answer.front().metaType() != QMetaType::fromType<QDBusObjectPath>())
            return PowerOutcome::refusalFor(PowerRefusal::unexplained);
        sessionPath = answer.front().value<QDBusObjectPath>().path();
    } else if (reply.errorName() == noSessionForPid) {
        lastError_.clear();
        const PowerOutcome found = findGraphicalSession(&sessionPath);
        if (!found.accepted()) return found;
    } else {
        return failure(reply);
    }
    const QDBusMessage ended = call(QDBusMessage::createMethodCall(
        logindService, sessionPath, sessionInterface, QStringLiteral("Terminate")));
    return isReply(ended) ? PowerOutcome::acceptance() : failure(ended);
}

// The session logind names "auto" for a caller outside any session is the
// user's display session, which logind elects among the user's sessions,
// graphical ones first; it is ours to end only when it is graphical. No such
// session at all is a refusal: there is nothing the user would call logging
// off.
PowerOutcome LogindPlatform::findGraphicalSession(QString* sessionPath) {
    const QDBusMessage reply = callManager(QStringLiteral("GetSession"), {QStringLiteral("auto")});
    if (!isReply(reply)) return failure(reply);
    const QVariantList answer = reply.arguments();
    if (answer.size() != 1 || answer.front().metaType() != QMetaType::fromType<QDBusObjectPath>())
        return PowerOutcome::refusalFor(PowerRefusal::unexplained);
    const QString path = answer.front().value<QDBusObjectPath>().path();

    QDBusMessage typeQuery = QDBusMessage::createMethodCall(
        logindService, path, propertiesInterface, QStringLiteral("Get"));
    typeQuery.setArguments({sessionInterface, QStringLiteral("Type")});
    const QDBusMessage type = call(typeQuery);
    if (!isReply(type)) return failure(type);
    const QString kind = type.arguments().value(0).value<QDBusVariant>().variant().toString();
    if (kind != QLatin1String("x11") && kind != QLatin1String("wayland") &&
        kind != QLatin1String("mir"))
        return PowerOutcome::refusalFor(PowerRefusal::noSession);
    *sessionPath = path;
    return PowerOutcome::acceptance();
}

}  // namespace lz::power
