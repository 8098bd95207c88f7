#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace lz::power::test {

// A D-Bus daemon of the test's own, standing in for the system bus: its socket
// lives in a fresh temporary directory, everyone may talk to everyone on it, and
// with Logind::mocked the first call to org.freedesktop.login1 starts
// python-dbusmock's logind template there (bus activation, so no one has to
// wait for the mock to come up). The daemon and the mock end with the object.
class PrivateSystemBus {
public:
    enum class Logind { mocked, absent };

    explicit PrivateSystemBus(Logind logind);
    ~PrivateSystemBus();

    PrivateSystemBus(const PrivateSystemBus&) = delete;
    PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;

    // Empty when the daemon came up; else what went wrong.
    const QString& error() const { return error_; }
    // "unix:path=..." inside the temporary directory, known before the daemon starts.
    const QString& address() const { return address_; }

    // Ends the daemon (and with it the mock); the address then leads nowhere.
    void stop();
    // Where the daemon looks for the service files of the names it can start.
    QString serviceDirectory() const { return directory_.filePath(QStringLiteral("services")); }
    // The daemon's process, 0 when it is not running.
    qint64 pid() const { return daemon_.processId(); }

private:
    void start(Logind logind);

    QTemporaryDir directory_;
    QString address_;
    QProcess daemon_;
    QString error_;
};

}  // namespace lz::power::test
