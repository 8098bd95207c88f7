#include "logind_mock.h"

#include <signal.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <atomic>

namespace lz::power::test {

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
// Bounds a control call made while the mock is stopped: it fails after 5 s and does not hang the
// test.
constexpr int mockTimeoutMs = 5000;

// Qt shares connections by name, so two mocks under one name would share a connection, and the
// first destroyed would disconnect the other.
QString newConnectionName() {
    static std::atomic<unsigned> count{0};
    return QStringLiteral("logind-mock-control-%1").arg(++count);
}

// dbus-python hands a mocked method its arguments without checking them against
// the declared signature, where logind would refuse a wrong one: the added
// methods check the raw arguments (dbusmock's m_args) themselves.
QString checkArguments(const QString& inSignature) {
    QString types;
    for (QChar code : inSignature) {
        // Only t, u and b are told apart; any other letter is checked as a string, so container
        // signatures do not work here.
        const char* type = code == u't'   ? "dbus.UInt64"
                           : code == u'u' ? "dbus.UInt32"
                           : code == u'b' ? "dbus.Boolean"
                                          : "dbus.String";
        // The comma after each type makes "b" into (dbus.Boolean,), a one-element Python tuple;
        // without it the parentheses would mean nothing and the comparison would never match.
        types += QLatin1String(type) + QLatin1Char(',');
    }
    // No comprehension here: dbusmock runs the code through exec(), whose
    // nested scopes cannot see its locals.
    return QStringLiteral(
               "if tuple(map(type, m_args)) != (%1):\n"
               "    raise dbus.exceptions.DBusException('arguments are not (%2)',"
               " name='org.freedesktop.DBus.Error.InvalidArgs')\n")
        .arg(types, inSignature);
}

// Variants are unwrapped first, however deeply nested. Strings get quotes so that the text "0" and
// the number 0 look different in the log.
QString describe(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return describe(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.metaType() == QMetaType::fromType<QString>())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return value.toString();
}

}  // namespace

// connection_ is opened with connectionName_, so the name must be declared before it in the class.
// A failed connection does not throw; it is kept in error_.
LogindMock::LogindMock(const QString& busAddress)
    : connectionName_(newConnectionName()),
      connection_(QDBusConnection::connectToBus(busAddress, connectionName_)) {
    if (!connection_.isConnected())
        error_ = QStringLiteral("no connection to the private bus: ") +
                 connection_.lastError().message();
}

LogindMock::~LogindMock() {
    // A mock left stopped by a test would not answer the next user of the same bus.
    resume();
    QDBusConnection::disconnectFromBus(connectionName_);
}

// Returns false on an error reply or a timeout, and then leaves *reply untouched. reply may be
// null where the answer does not matter.
bool LogindMock::mockCall(const QString& path, const QString& method, const QVariantList& arguments,
                          QVariantList* reply) {
    QDBusMessage call = QDBusMessage::createMethodCall(logindService, path, mockInterface, method);
    call.setArguments(arguments);
    const QDBusMessage answer = connection_.call(call, QDBus::Block, mockTimeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage) {
        error_ = QStringLiteral("mock %1 failed: %2 %3")
                     .arg(method, answer.errorName(), answer.errorMessage());
        return false;
    }
    if (reply) *reply = answer.arguments();
    return true;
}

bool LogindMock::reset(Generation generation) {
    // The first call to the name starts the mock.
    if (!mockCall(managerPath, QStringLiteral("Reset"), {})) return false;

    // The bus starts the mock, not this process, so the bus is asked who owns the name.
    const QDBusMessage pidQuery =
        connection_.interface()->call(QStringLiteral("GetConnectionUnixProcessID"), logindService);
    mockPid_ = pidQuery.type() == QDBusMessage::ReplyMessage
                   ? pid_t(pidQuery.arguments().value(0).toUInt())
                   : 0;
    // kill() takes 0 as the caller's own process group, so a missing id must not get as far as
    // freeze().
    if (mockPid_ <= 0) {
        error_ = QStringLiteral("no process id for the mock");
        return false;
    }

    for (const char* request : {"PowerOff", "Reboot", "Halt", "Suspend", "Hibernate"}) {
        const QString name = QLatin1String(request);
        if (!addMethod(managerPath, managerInterface, name, QStringLiteral("b"), QString(),
                       checkArguments(QStringLiteral("b"))))
            return false;
        // The current generation gets both forms, such as Reboot(b) and RebootWithFlags(t); the
        // older one gets only the first.
        if (generation == Generation::current &&
            !addMethod(managerPath, managerInterface, name + QStringLiteral("WithFlags"),
                       QStringLiteral("t"), QString(), checkArguments(QStringLiteral("t"))))
            return false;
    }
    // Adding the session is itself logged.
    return addSessionOfThisProcess() && mockCall(managerPath, QStringLiteral("ClearCalls"), {});
}

// Makes this user's session c1 the answer to GetSessionByPID. Only the argument's type is checked,
// so whatever process id is asked about gets this session.
bool LogindMock::addSessionOfThisProcess() {
    QVariantList reply;
    if (!mockCall(managerPath, QStringLiteral("AddSession"),
                  {QStringLiteral("c1"), QStringLiteral("seat0"),
                   QVariant::fromValue(quint32(::getuid())), QStringLiteral("tester"), true},
                  &reply))
        return false;
    const QString code = checkArguments(QStringLiteral("u")) +
                         QStringLiteral("ret = dbus.ObjectPath('%1')").arg(sessionPath());
    return addMethod(managerPath, managerInterface, QStringLiteral("GetSessionByPID"),
                     QStringLiteral("u"), QStringLiteral("o"), code);
}

// Returns the new session's object path, or an empty string on failure. Clearing the log also
// drops earlier entries, so add sessions before the program under test makes its requests.
QString LogindMock::addSession(const QString& id, const QString& type) {
    QVariantList reply;
    if (!mockCall(managerPath, QStringLiteral("AddSession"),
                  {id, QStringLiteral("seat0"), QVariant::fromValue(quint32(::getuid())),
                   QStringLiteral("tester"), true},
                  &reply) ||
        reply.size() != 1)
        return QString();
    const QString path = reply.front().toString();
    QVariantMap properties{{QStringLiteral("Type"), type}};
    // Adding it is logged too; the log is to show what the program asked.
    if (!mockCall(path, QStringLiteral("UpdateProperties"), {sessionInterface, properties}) ||
        !mockCall(managerPath, QStringLiteral("ClearCalls"), {}))
        return QString();
    return path;
}

// Replaces the GetSessionByPID that reset() installed, so call it after reset(). GetSession then
// answers 'auto' with autoSession, or with an error if that is empty; another id such as 'c2'
// gives /org/freedesktop/login1/session/c2.
bool LogindMock::placeOutsideAnySession(const QString& autoSession) {
    const QString noSession = QStringLiteral("org.freedesktop.login1.NoSessionForPID");
    // Has to stay a single line of Python, since it is placed behind one indent under the else
    // branch below.
    const QString resolve =
        autoSession.isEmpty()
            ? QStringLiteral(
                  "raise dbus.exceptions.DBusException('Caller does not belong to any known session"
                  " and does not own any suitable session.', name='%1')")
                  .arg(noSession)
            : QStringLiteral("ret = dbus.ObjectPath('%1')").arg(autoSession);
    return refuse(managerPath, managerInterface, QStringLiteral("GetSessionByPID"),
                  QStringLiteral("u"), QStringLiteral("o"), noSession,
                  QStringLiteral("PID is not part of any session.")) &&
           addMethod(
               managerPath, managerInterface, QStringLiteral("GetSession"), QStringLiteral("s"),
               QStringLiteral("o"),
               checkArguments(QStringLiteral("s")) +
                   QStringLiteral(
                       "if m_args[0] != 'auto':\n"
                       "    ret = dbus.ObjectPath('/org/freedesktop/login1/session/' + m_args[0])\n"
                       "else:\n") +
                   QStringLiteral("    ") + resolve);
}

// The Python code runs at each call of the method and answers by setting ret or raising. Adding a
// method that exists replaces it, which is how tests override the defaults from reset().
bool LogindMock::addMethod(const QString& path, const QString& interface, const QString& method,
                           const QString& inSignature, const QString& outSignature,
                           const QString& pythonCode) {
    return mockCall(path, QStringLiteral("AddMethod"),
                    {interface, method, inSignature, outSignature, pythonCode});
}

// The answer lands inside single quotes in Python, so it must contain no quote or backslash.
bool LogindMock::setCan(const QString& question, const QString& answer) {
    return addMethod(managerPath, managerInterface, question, QString(), QStringLiteral("s"),
                     QStringLiteral("ret = '%1'").arg(answer));
}

bool LogindMock::refuse(const QString& path, const QString& interface, const QString& method,
                        const QString& inSignature, const QString& outSignature,
                        const QString& errorName, const QString& message) {
    // Both texts are filled in by one arg() call, so a %2 inside the message is not replaced in
    // turn. Neither may contain a single quote.
    return addMethod(path, interface, method, inSignature, outSignature,
                     QStringLiteral("raise dbus.exceptions.DBusException('%1', name='%2')")
                         .arg(message, errorName));
}

bool LogindMock::silence(const QString& path, const QString& interface, const QString& method,
                         const QString& inSignature, const QString& outSignature) {
    // The mock stops its own process in the middle of the call, so the caller gets no reply before
    // resume(). Control calls time out until then too.
    return addMethod(path, interface, method, inSignature, outSignature,
                     QStringLiteral("os.kill(os.getpid(), __import__('signal').SIGSTOP)"));
}

// The stopped process keeps its bus connection, so requests sent meanwhile wait and are answered
// after resume().
bool LogindMock::freeze() {
    if (mockPid_ > 0 && ::kill(mockPid_, SIGSTOP) == 0) return true;
    error_ = QStringLiteral("the mock could not be stopped");
    return false;
}

// SIGCONT does nothing to a running process, so this may be called without a freeze().
void LogindMock::resume() {
    if (mockPid_ > 0) ::kill(mockPid_, SIGCONT);
}

std::vector<std::string> LogindMock::calls(const QString& path) {
    QVariantList reply;
    // The failure is returned as an entry, so a test expecting an empty log fails too, and shows
    // the reason.
    if (!mockCall(path, QStringLiteral("GetCalls"), {}, &reply) || reply.size() != 1)
        return {"<no call log: " + error_.toStdString() + ">"};

    std::vector<std::string> calls;
    // Const on purpose: QDBusArgument's const beginArray() and beginStructure() read, while the
    // non-const ones write.
    const QDBusArgument log = reply.front().value<QDBusArgument>();
    log.beginArray();
    while (!log.atEnd()) {
        qulonglong timestamp = 0;
        QString method;
        log.beginStructure();
        // Fields must be read in their order in the structure, so the timestamp is taken out
        // although it is not used.
        log >> timestamp >> method;
        QStringList arguments;
        log.beginArray();
        while (!log.atEnd()) {
            QDBusVariant argument;
            log >> argument;
            arguments << describe(argument.variant());
        }
        log.endArray();
        log.endStructure();
        // One entry reads like RebootWithFlags(0), or CanReboot() when there were no arguments.
        calls.push_back(
            (method + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')'))
                .toStdString());
    }
    log.endArray();
    return calls;
}

}  // namespace lz::power::test
