#include "private_system_bus.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

namespace lz::power::test {

namespace {

constexpr int startTimeoutMs = 10000;

bool writeFile(const QString& path, const QString& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(content.toUtf8()) == content.toUtf8().size();
}

QString configuration(const QString& socketPath, const QString& serviceDirectory) {
    return QStringLiteral(
               R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <servicedir>%2</servicedir>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
        .arg(socketPath, serviceDirectory);
}

// The Debian interpreter, which has python3-dbusmock, whatever else PATH offers.
// The mock logs every call to its standard output unless given a file; that
// output would be the daemon's, a pipe no one reads after the address, and a
// full pipe would stop the mock.
QString logindService(const QString& logFile) {
    return QStringLiteral(R"([D-BUS Service]
Name=org.freedesktop.login1
Exec=/usr/bin/python3 -m dbusmock --system --template logind --logfile %1
)")
        .arg(logFile);
}

}  // namespace

PrivateSystemBus::PrivateSystemBus(Logind logind) { start(logind); }

PrivateSystemBus::~PrivateSystemBus() { stop(); }

void PrivateSystemBus::start(Logind logind) {
    if (!directory_.isValid()) {
        error_ = QStringLiteral("no temporary directory: ") + directory_.errorString();
        return;
    }
    const QString socketPath = directory_.filePath(QStringLiteral("system_bus_socket"));
    const QString services = directory_.filePath(QStringLiteral("services"));
    const QString config = directory_.filePath(QStringLiteral("bus.conf"));
    address_ = QStringLiteral("unix:path=") + socketPath;

    bool written =
        QDir().mkpath(services) && writeFile(config, configuration(socketPath, services));
    if (logind == Logind::mocked)
        written =
            written && writeFile(services + QStringLiteral("/org.freedesktop.login1.service"),
                                 logindService(directory_.filePath(QStringLiteral("logind.log"))));
    if (!written) {
        error_ = QStringLiteral("cannot write the bus configuration in ") + directory_.path();
        return;
    }

    // The mock that the daemon starts inherits this environment and so finds
    // its "system" bus here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address_);
    daemon_.setProcessEnvironment(environment);
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    // Should the test process die, the daemon goes with it, and the mock, which
    // leaves when its bus does.
    daemon_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    // The daemon prints its address once it listens.
    if (!daemon_.waitForStarted(startTimeoutMs) || !daemon_.waitForReadyRead(startTimeoutMs) ||
        !QString::fromUtf8(daemon_.readLine()).startsWith(address_)) {
        error_ = QStringLiteral("dbus-daemon did not come up: ") + daemon_.errorString();
        stop();
    }
}

void PrivateSystemBus::stop() {
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(startTimeoutMs)) {
        daemon_.kill();
        daemon_.waitForFinished(startTimeoutMs);
    }
}

}  // namespace lz::power::test
