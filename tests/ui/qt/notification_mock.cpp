/*
 * Puts a notification service on a private bus, so that a test can see what the program sends and
 * answer in the user's place. The constructor brings up the bus, opens a control connection and
 * then starts the chosen kind of service; a failure on the way is kept as text in error_.
 * Afterwards calls() and invokeAction() go through the control connection to the mock's own
 * interface, while the program under test uses the separate connection from programBus().
 */
#include "notification_mock.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace lz::ui::qt::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
constexpr int kTimeoutMs = 10000;

}  // namespace

// control_ is opened with bus_.address(), so bus_ has to be declared before control_ in the class:
// members are initialised in declaration order.
NotificationMock::NotificationMock(Service service)
    : bus_(power::test::PrivateSystemBus::Logind::absent),
      control_(QDBusConnection::connectToBus(bus_.address(),
                                             QStringLiteral("notification-mock-control"))) {
    if (!bus_.error().isEmpty()) {
        error_ = bus_.error();
        return;
    }
    if (!control_.isConnected()) {
        error_ = QStringLiteral("no connection to the private bus");
        return;
    }
    start(service);
}

// With absent nobody owns the name. With silentlyStarting only a service file is written, so the
// bus can launch the script on demand; there is no process to wait for. The other kinds run as
// mock_ and return after waitForName().
void NotificationMock::start(Service service) {
    if (service == Service::absent) return;
    if (service == Service::silentlyStarting) {
        QFile file(bus_.serviceDirectory() + QStringLiteral("/silent.service"));
        const QByteArray entry =
            "[D-BUS Service]\nName=org.freedesktop.Notifications\n"
            "Exec=/usr/bin/python3 " LANZHOU_SILENT_NOTIFICATIONS " starting\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size())
            error_ = QStringLiteral("cannot write the service file");
        return;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The mock is told to use the session bus, and this variable makes the private bus that
    // session bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
    mock_.setProcessEnvironment(environment);
    mock_.setStandardOutputFile(QProcess::nullDevice());
    mock_.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child before exec and has the kernel send SIGTERM when the parent dies, so a
    // crashed test leaves no mock behind.
    mock_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    if (service == Service::silent) {
        mock_.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(LANZHOU_SILENT_NOTIFICATIONS), QStringLiteral("owner")});
        waitForName();
        return;
    }
    const QString capabilities = service == Service::mocked
                                     ? QStringLiteral(R"({"capabilities": "body actions"})")
                                     : QStringLiteral(R"({"capabilities": "body"})");
    mock_.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                 QStringLiteral("--template"), QStringLiteral("notification_daemon"),
                 QStringLiteral("--parameters"), capabilities});
    waitForName();
}

// Up when its name is on the bus; an external process, so polled, bounded.
void NotificationMock::waitForName() {
    // Asks every 20 ms for at most 10 seconds, and stops early if the process has ended. Failure
    // is reported only through error_.
    const QDeadlineTimer deadline(kTimeoutMs);
    while (!control_.interface()->isServiceRegistered(kService).value()) {
        if (deadline.hasExpired() || mock_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("the notification mock did not come up");
            return;
        }
        QThread::msleep(20);
    }
}

NotificationMock::~NotificationMock() {
    if (mock_.state() != QProcess::NotRunning) {
        mock_.terminate();
        if (!mock_.waitForFinished(kTimeoutMs)) mock_.kill();
    }
    // Qt keeps named connections until they are disconnected, and connectToBus() returns an
    // existing one for a known name. Without these lines the next mock would get connections to
    // this one's bus.
    QDBusConnection::disconnectFromBus(QStringLiteral("notification-mock-control"));
    QDBusConnection::disconnectFromBus(QStringLiteral("notification-mock-program"));
}

QDBusConnection NotificationMock::programBus() const {
    return QDBusConnection::connectToBus(bus_.address(),
                                         QStringLiteral("notification-mock-program"));
}

std::vector<QVariantList> NotificationMock::calls(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kMockInterface,
                                                       QStringLiteral("GetMethodCalls"));
    call << method;
    const QDBusMessage reply = control_.call(call, QDBus::Block, kTimeoutMs);
    std::vector<QVariantList> result;
    // An empty result therefore means either that no call was recorded or that the mock gave no
    // usable answer.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return result;
    // a(tav): the time of each call and its arguments.
    const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        qulonglong time = 0;
        QVariantList arguments;
        // Reading must follow the signature exactly: open the structure, take the time, then the
        // inner array. Each variant is unwrapped, so the caller gets plain values.
        list.beginStructure();
        list >> time;
        list.beginArray();
        while (!list.atEnd()) {
            QDBusVariant value;
            list >> value;
            arguments << value.variant();
        }
        list.endArray();
        list.endStructure();
        result.push_back(arguments);
    }
    list.endArray();
    return result;
}

bool NotificationMock::invokeAction(uint id, const QString& action) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kMockInterface,
                                                       QStringLiteral("EmitSignal"));
    // The mock expects interface, signal name, signature and one array of arguments. The outer
    // fromValue() keeps the list together as that array; "us" matches the uint id and the string.
    call << kService << QStringLiteral("ActionInvoked") << QStringLiteral("us")
         << QVariant::fromValue(QVariantList{QVariant::fromValue(id), action});
    // True means that the mock accepted the request, not that the program has already handled the
    // signal.
    return control_.call(call, QDBus::Block, kTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace lz::ui::qt::test
