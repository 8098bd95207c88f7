/*
 * Turns method calls from the session bus into command lines for the program's CommandTarget and
 * sends back what it returns. handleMessage takes a call from Qt D-Bus and queues it; on this
 * object's thread it then goes to answer, or into waiting_ until setTarget supplies a target.
 * answer checks the caller's user, matches interface, member and signature, and hands a line to
 * run, which applies the size limits before the target sees it. introspect describes the same
 * methods in hand-written XML, so a method changed in answer must be changed there too.
 */
#include "session_commands.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QMetaObject>
#include <QPointer>
#include <utility>

#include "gbk_text.h"

namespace lz::ui::qt {
namespace {

constexpr auto kApplicationInterface = "org.freedesktop.Application";

// What one command line may hold: more is no command a person types.
constexpr qsizetype kMostArguments = 32;
// Lengths here are QString sizes, so they count UTF-16 units, not bytes: a character outside the
// basic plane counts as two.
constexpr qsizetype kLongestArgument = 1024;
constexpr qsizetype kLongestFolder = 4096;
constexpr qsizetype kMostPlatformEntries = 16;

// The limits are inclusive: 32 arguments of 1024 units each pass, while a 33rd argument or a
// 1025th unit fails. An empty list passes.
bool withinLimits(const QStringList& arguments) {
    if (arguments.size() > kMostArguments) return false;
    for (const QString& a : arguments)
        if (a.size() > kLongestArgument) return false;
    return true;
}

// Values are measured by their text form, which is also how useActivationData reads them.
bool withinLimits(const QVariantMap& platformData) {
    if (platformData.size() > kMostPlatformEntries) return false;
    for (auto it = platformData.begin(); it != platformData.end(); ++it)
        if (it.key().size() > kLongestArgument || it.value().toString().size() > kLongestArgument)
            return false;
    return true;
}

// The a{sv} of a message argument (the message's signature says it is one).
std::optional<QVariantMap> platformDataOf(const QVariant& argument) {
    // Qt D-Bus leaves a received map packed in a QDBusArgument, which the cast below unpacks; a
    // map that is already unpacked is taken as it is. Anything else, such as the invalid QVariant
    // of a missing argument, gives nullopt, which answer turns into a refusal.
    if (argument.metaType() == QMetaType::fromType<QVariantMap>()) return argument.toMap();
    if (argument.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
    return qdbus_cast<QVariantMap>(argument);
}

// The as of a message argument (the message's signature says it is one).
QStringList stringsOf(const QVariant& argument) {
    if (argument.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QStringList>(argument);
    return argument.toStringList();
}

QString signatureOf(const QDBusMessage& message) { return message.signature(); }

}  // namespace

QString sessionBusName() { return QStringLiteral(LANZHOU_APP_ID); }

// The path follows from the bus name: org.example.App would give /org/example/App. sessionBusName
// returns a new string each time, so replacing in it changes nothing else.
QString sessionObjectPath() {
    return QLatin1Char('/') + sessionBusName().replace(QLatin1Char('.'), QLatin1Char('/'));
}

QString commandsInterface() { return sessionBusName(); }

// The keys are those takeActivationData writes in the forwarding process. An absent or empty entry
// leaves its variable as it stands rather than clearing it.
void useActivationData(const QVariantMap& platformData) {
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    if (!token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    const QString startup = platformData.value(QStringLiteral("desktop-startup-id")).toString();
    if (!startup.isEmpty()) qputenv("DESKTOP_STARTUP_ID", startup.toUtf8());
}

SessionCommands::SessionCommands(QDBusConnection connection) : connection_(std::move(connection)) {}

// The target is stored first because answer leads to run, which dereferences it without a check.
// The waiting calls are moved out of waiting_ before the loop, so nothing that happens while
// answering can change the list being walked; they are answered in order of arrival.
void SessionCommands::setTarget(CommandTarget& target) {
    target_ = &target;
    const QList<QDBusMessage> waiting = std::exchange(waiting_, {});
    for (const QDBusMessage& message : waiting) answer(message);
}

SessionCommands::~SessionCommands() { connection_.unregisterObject(sessionObjectPath()); }

// As a virtual object it gets the raw messages through handleMessage, so no slots or adaptors
// declare the methods. The default registration covers this one path, not the paths below it.
bool SessionCommands::exportOnBus() {
    return connection_.registerVirtualObject(sessionObjectPath(), this);
}

// Answered on the user-interface thread, whichever thread Qt D-Bus calls from.
bool SessionCommands::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
    // False hands the message back to Qt. True, below, claims it, so Qt sends no reply of its own
    // and answer has to send one later, for Introspect as well.
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    QPointer<SessionCommands> self(this);
    // The lambda holds its own copy of the message, as the reference may not outlive this call.
    // Looking at target_ inside the queued call, not here, keeps target_ and waiting_ on one
    // thread without a lock, as long as setTarget is called on that thread too.
    QMetaObject::invokeMethod(
        this,
        [self, message] {
            if (!self) return;
            if (self->target_) {
                self->answer(message);
            } else {
                self->waiting_.append(message);
            }
        },
        Qt::QueuedConnection);
    return true;
}

// Names the call in the error text, for instance org.freedesktop.Application.Open (s) for an Open
// with a single string. InvalidArgs tells the caller that the method exists but the call does not
// fit, unlike the UnknownMethod that answer starts from.
QDBusMessage SessionCommands::refusal(const QDBusMessage& message) const {
    return message.createErrorReply(
        QDBusError::InvalidArgs,
        QStringLiteral("malformed or oversized call of %1.%2 (%3)")
            .arg(message.interface(), message.member(), signatureOf(message)));
}

// Needs target_ to be set. The limits come first, so an oversized call neither touches the
// environment nor reaches the target. The reply carries an int and two strings, the signature iss
// that forwardCommandLine checks for; a command that fails is still a normal reply with its exit
// code, and only a refused call is an error message.
QDBusMessage SessionCommands::run(const QDBusMessage& message, const QStringList& arguments,
                                  const QVariantMap& platformData) {
    if (!withinLimits(arguments) || !withinLimits(platformData)) return refusal(message);
    // Only a window to raise uses the token; kept for another command, it
    // would raise a later window with a stale one.
    if (arguments.isEmpty() || arguments == QStringList{QStringLiteral("--show")})
        useActivationData(platformData);
    // The target works in GBK, the bus in Unicode: arguments are converted on the way in, both
    // output texts on the way out.
    std::vector<Text> gbkArguments;
    for (const QString& a : arguments) gbkArguments.push_back(toGbk(a));
    const CommandReply reply = target_->run(gbkArguments);
    return message.createReply(
        QVariantList{reply.exitCode, fromGbk(reply.out), fromGbk(reply.err)});
}

void SessionCommands::answer(const QDBusMessage& message) {
    // The session bus admits only its user; a bus that admits others must
    // not let them reach this user's power.
    const QDBusReply<uint> uid = connection_.interface()->serviceUid(message.service());
    // A failed lookup, as when the caller has already left the bus, counts as another user.
    if (!uid.isValid() || uid.value() != ::getuid()) {
        connection_.send(message.createErrorReply(
            QDBusError::AccessDenied, QStringLiteral("only the session's own user may ask")));
        return;
    }
    const QString member = message.member();
    const QString signature = message.signature();
    const QVariantList args = message.arguments();
    // value(i) gives an invalid QVariant past the end of the list, so a call with too few
    // arguments reads as empty text until its signature is compared.
    const auto text = [&](int i) { return args.value(i).toString(); };
    // Adds an option only when it has a value: ScheduleIn("30", "") becomes --in 30, and
    // ScheduleIn("30", "x") becomes --in 30 --action x.
    const auto with = [](QStringList line, const QString& option, const QString& value) {
        if (!value.isEmpty()) line << option << value;
        return line;
    };
    // Stands unless a branch below replaces it, so an unknown interface or member needs no case of
    // its own.
    QDBusMessage reply = message.createErrorReply(
        QDBusError::UnknownMethod,
        QStringLiteral("no method %1.%2 (%3)").arg(message.interface(), member, signature));

    if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable")) {
        if (member == QLatin1String("Introspect") && signature.isEmpty())
            reply = message.createReply(introspect(message.path()));
    } else if (message.interface() == commandsInterface()) {
        if (member == QLatin1String("Run")) {
            const auto platform = platformDataOf(args.value(2));
            if (signature == QLatin1String("assa{sv}") && platform) {
                // The working folder is only measured; it is not passed on to the target.
                reply = text(1).size() > kLongestFolder
                            ? refusal(message)
                            : run(message, stringsOf(args.value(0)), *platform);
            } else {
                reply = refusal(message);
            }
        } else if (member == QLatin1String("ScheduleIn") || member == QLatin1String("ScheduleAt")) {
            const QString option = member == QLatin1String("ScheduleIn") ? QStringLiteral("--in")
                                                                         : QStringLiteral("--at");
            reply =
                signature == QLatin1String("ss")
                    ? run(message, with({option, text(0)}, QStringLiteral("--action"), text(1)), {})
                    : refusal(message);
        } else if (member == QLatin1String("Cancel")) {
            reply = signature.isEmpty() ? run(message, {QStringLiteral("--cancel")}, {})
                                        : refusal(message);
        } else if (member == QLatin1String("Postpone")) {
            // An empty duration leaves out the argument itself, since an empty string after
            // --postpone would be a value, not the default.
            reply =
                signature == QLatin1String("s")
                    ? run(message,
                          text(0).isEmpty() ? QStringList{QStringLiteral("--postpone")}
                                            : QStringList{QStringLiteral("--postpone"), text(0)},
                          {})
                    : refusal(message);
        } else if (member == QLatin1String("Status")) {
            reply = signature == QLatin1String("b")
                        ? run(message,
                              args.value(0).toBool() ? QStringList{QStringLiteral("--status"),
                                                                   QStringLiteral("--json")}
                                                     : QStringList{QStringLiteral("--status")},
                              {})
                        : refusal(message);
        } else if (member == QLatin1String("Show")) {
            const auto platform = platformDataOf(args.value(0));
            reply = signature == QLatin1String("a{sv}") && platform
                        ? run(message, {QStringLiteral("--show")}, *platform)
                        : refusal(message);
        }
    } else if (message.interface() == QLatin1String(kApplicationInterface)) {
        // These answer nothing but success; what the action did is the
        // program's to show.
        const auto activate = [&](const QStringList& line, const QVariant& data) {
            // A refusal from run is passed on, but its normal reply is swapped for an empty one,
            // because these methods are declared without results. The exit code and output are
            // dropped here.
            const auto platform = platformDataOf(data);
            if (!platform) return refusal(message);
            const QDBusMessage ran = run(message, line, *platform);
            return ran.type() == QDBusMessage::ErrorMessage ? ran : message.createReply();
        };
        if (member == QLatin1String("Activate") && signature == QLatin1String("a{sv}")) {
            reply = activate({QStringLiteral("--show")}, args.value(0));
        } else if (member == QLatin1String("Open") && signature == QLatin1String("asa{sv}")) {
            // The URIs are not read: Open shows the window just as Activate does.
            reply = activate({QStringLiteral("--show")}, args.value(1));
        } else if (member == QLatin1String("ActivateAction") &&
                   signature == QLatin1String("sava{sv}")) {
            const QString action = text(0);
            // The fixed list keeps a name from the bus from becoming an arbitrary option: cancel
            // becomes --cancel, while status gets an error although --status exists. A new action
            // has to be added here.
            if (action == QLatin1String("show") || action == QLatin1String("cancel") ||
                action == QLatin1String("postpone") || action == QLatin1String("quit")) {
                reply = activate({QStringLiteral("--") + action}, args.value(2));
            } else {
                reply = message.createErrorReply(QDBusError::InvalidArgs,
                                                 QStringLiteral("no action %1").arg(action));
            }
        } else if (member == QLatin1String("Activate") || member == QLatin1String("Open") ||
                   member == QLatin1String("ActivateAction")) {
            // A known method with the wrong signature is refused as malformed, not reported as
            // unknown.
            reply = refusal(message);
        }
    }
    // The command has already run by now; a caller that wants no reply skips only the sending.
    if (!message.isReplyRequired()) return;
    connection_.send(reply);
}

QString SessionCommands::introspect(const QString&) const {
    const QString reply = QStringLiteral(
        "<method name=\"%1\"><arg direction=\"out\" type=\"i\"/><arg direction=\"out\" "
        "type=\"s\"/><arg direction=\"out\" type=\"s\"/>");
    // The template opens the method element with its three results, and this closes it after the
    // inputs. The inputs are appended after arg(), so their text is not searched for place
    // markers. The org.freedesktop.Application methods return nothing and are therefore spelled
    // out below.
    const auto method = [&](const char* name, const QString& in) {
        return reply.arg(QLatin1String(name)) + in + QStringLiteral("</method>");
    };
    const auto arg = [](const char* name, const char* type) {
        return QStringLiteral("<arg name=\"%1\" direction=\"in\" type=\"%2\"/>")
            .arg(QLatin1String(name), QLatin1String(type));
    };
    return QStringLiteral("<interface name=\"%1\">").arg(commandsInterface()) +
           method("Run", arg("arguments", "as") + arg("workingFolder", "s") +
                             arg("platformData", "a{sv}")) +
           method("ScheduleIn", arg("duration", "s") + arg("action", "s")) +
           method("ScheduleAt", arg("clockTime", "s") + arg("action", "s")) + method("Cancel", {}) +
           method("Postpone", arg("duration", "s")) + method("Status", arg("json", "b")) +
           method("Show", arg("platformData", "a{sv}")) +
           QStringLiteral(
               "</interface><interface name=\"org.freedesktop.Application\">"
               "<method name=\"Activate\">") +
           arg("platformData", "a{sv}") + QStringLiteral("</method><method name=\"Open\">") +
           arg("uris", "as") + arg("platformData", "a{sv}") +
           QStringLiteral("</method><method name=\"ActivateAction\">") + arg("actionName", "s") +
           arg("parameter", "av") + arg("platformData", "a{sv}") +
           QStringLiteral("</method></interface>");
}

}  // namespace lz::ui::qt
