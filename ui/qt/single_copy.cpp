/*
 * Lets a starting process deal with a copy already running, using the program's well-known bus
 * name as the mark of that copy. forwardCommandLine sends the command line to the Run method that
 * SessionCommands answers, with activation data in the form takeActivationData collects.
 * claimSessionName takes the name, and waitForNewOwner watches it pass to another process,
 * compared with an owner that sessionNameOwner reported earlier.
 */
#include "single_copy.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include "session_commands.h"

namespace lz::ui::qt {

ForwardResult forwardCommandLine(const QDBusConnection& bus, const QStringList& arguments,
                                 const QVariantMap& platformData, int timeoutMs) {
    QDBusMessage call = QDBusMessage::createMethodCall(sessionBusName(), sessionObjectPath(),
                                                       commandsInterface(), QStringLiteral("Run"));
    // The three values marshal as as, s and a{sv}, together the assa{sv} that SessionCommands
    // requires; another order or type is refused.
    call << arguments << QDir::currentPath() << platformData;
    // Started by the caller: no owner means no copy.
    call.setAutoStartService(false);
    const QDBusMessage answer = bus.call(call, QDBus::Block, timeoutMs);
    // The signature check makes the three at() calls below valid.
    if (answer.type() == QDBusMessage::ReplyMessage && answer.signature() == QLatin1String("iss")) {
        const QVariantList values = answer.arguments();
        return {Forwarding::Answered,
                {values.at(0).toInt(), values.at(1).toString(), values.at(2).toString()}};
    }
    const QString error = answer.errorName();
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        error == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return {Forwarding::NoCopy, {}};
    // Kept apart from NoCopy because the call may have reached a copy that is merely slow, and its
    // command may still run.
    if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        error == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return {Forwarding::NoAnswer, {}};
    // The copy refused the call (another user's bus, a message it cannot
    // read): its words, as a failure.
    return {Forwarding::Answered,
            {1, {}, QStringLiteral("lanzhou: ") + answer.errorMessage() + '\n'}};
}

QVariantMap takeActivationData() {
    QVariantMap data;
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty()) data.insert(QStringLiteral("activation-token"), QString::fromUtf8(token));
    const QByteArray startup = qgetenv("DESKTOP_STARTUP_ID");
    if (!startup.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(startup));
    // Both are removed once read, so that no process started from here inherits a token meant for
    // this launch.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("DESKTOP_STARTUP_ID");
    return data;
}

// Without replace, an owned name gives false at once instead of queueing. With it, the takeover
// works because the owner also claimed the name with AllowReplacement, so both flags belong
// together.
bool claimSessionName(const QDBusConnection& bus, bool replace) {
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon) return false;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        daemon->registerService(sessionBusName(),
                                replace ? QDBusConnectionInterface::ReplaceExistingService
                                        : QDBusConnectionInterface::DontQueueService,
                                QDBusConnectionInterface::AllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

// Gives the owner's unique name, such as :1.42, or an empty string when there is no owner or the
// bus cannot be asked.
QString sessionNameOwner(const QDBusConnection& bus) {
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon) return {};
    const QDBusReply<QString> owner = daemon->serviceOwner(sessionBusName());
    return owner.isValid() ? owner.value() : QString();
}

bool waitForNewOwner(const QDBusConnection& bus, const QString& formerOwner, int timeoutMs) {
    QDBusServiceWatcher watcher(sessionBusName(), bus, QDBusServiceWatcher::WatchForOwnerChange);
    QEventLoop loop;
    // Has to run inside loop.exec(), as an exit before exec is forgotten; hence the zero timer
    // below instead of a direct call. With former owner :1.5, a released name (empty) or :1.5
    // itself keeps waiting, and :1.9 ends the loop with 1.
    const auto check = [&] {
        const QString owner = sessionNameOwner(bus);
        if (!owner.isEmpty() && owner != formerOwner) loop.exit(1);
    };
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceOwnerChanged, &loop, check);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] { loop.exit(0); });
    timeout.start(timeoutMs);
    // An owner that came before the watcher did is found here.
    QTimer::singleShot(0, &loop, check);
    return loop.exec() == 1;
}

}  // namespace lz::ui::qt
