#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QVariantList>
#include <vector>

#include "private_system_bus.h"

namespace lz::ui::qt::test {

// A private D-Bus daemon standing in for the session bus, with python-dbusmock's
// notification_daemon template on it unless asked for a bus without any
// notification service. `mocked` offers the `actions` capability, as the
// common desktops do; `withoutActions` is a service that shows no buttons.
// `silent` owns the name and never answers; `silentlyStarting` is a service
// the bus starts on the first call, which never takes the name (the call
// waits on the bus meanwhile).
// Every call has a timeout; the daemon and the mock end with the object.
class NotificationMock {
public:
    enum class Service { mocked, withoutActions, absent, silent, silentlyStarting };

    explicit NotificationMock(Service service);
    ~NotificationMock();
    NotificationMock(const NotificationMock&) = delete;
    NotificationMock& operator=(const NotificationMock&) = delete;

    // Puts a service on the bus of a mock made `absent`, as a desktop's
    // notification service that comes up while the program runs.
    void start(Service service);

    // Empty when the bus (and the mock, when asked for) came up.
    const QString& error() const { return error_; }
    // A connection of the program's to this bus.
    QDBusConnection programBus() const;

    // The arguments of every call of `method` the mock received, in order.
    std::vector<QVariantList> calls(const QString& method);
    // The mock emits ActionInvoked(id, action), as a server does on a click.
    bool invokeAction(uint id, const QString& action);

private:
    void waitForName();

    power::test::PrivateSystemBus bus_;
    QDBusConnection control_;
    QProcess mock_;
    QString error_;
};

}  // namespace lz::ui::qt::test
