/*
 * Starts a private D-Bus daemon before the first test, makes it the system bus of this process,
 * and checks by connecting that this worked, or, for noBus, that no system bus answers. A failed
 * check aborts the process before any test has run. GoogleTest calls SetUp and TearDown around the
 * whole run once the environment is registered.
 */
#include "private_system_bus_environment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <cstdio>
#include <cstdlib>

namespace lz::power::test {

namespace {

// The bus's own id, which no other bus shares.
QString busId(QDBusConnection connection) {
    // An empty id stands for both a missing connection and a failed call.
    if (!connection.isConnected()) return {};
    const QDBusMessage reply = connection.interface()->call(QStringLiteral("GetId"));
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                      : QString();
}

// Aborting runs no destructors, so bus_ is not stopped here; a running daemon ends through the
// parent-death signal set when it was started.
[[noreturn]] void refuse(const char* why) {
    std::fprintf(stderr, "Refusing to run: %s\n", why);
    std::fflush(stderr);
    std::abort();
}

// libdbus reads DBUS_SYSTEM_BUS_ADDRESS once per process: had anything opened
// the system bus before, connections would still go to that bus. Asking both
// sides for their id rules that out.
void requireSystemBusIs(const PrivateSystemBus& bus) {
    if (qgetenv("DBUS_SYSTEM_BUS_ADDRESS") != bus.address().toUtf8())
        refuse("DBUS_SYSTEM_BUS_ADDRESS does not point at the test's own bus");

    const QString privateName = QStringLiteral("guard-private");
    const QString systemName = QStringLiteral("guard-system");
    const QString privateId = busId(QDBusConnection::connectToBus(bus.address(), privateName));
    const QString systemId =
        busId(QDBusConnection::connectToBus(QDBusConnection::SystemBus, systemName));
    // Qt keeps a named connection until it is disconnected by name, so both are dropped once their
    // ids are read.
    QDBusConnection::disconnectFromBus(privateName);
    QDBusConnection::disconnectFromBus(systemName);
    // Two failed lookups would give equal empty ids, hence the separate check for an empty one.
    if (privateId.isEmpty() || systemId != privateId)
        refuse("the system bus of this process is not the test's own bus");
}

// The address leads nowhere, so no connection to a system bus can be had at all.
void requireNoSystemBus(const PrivateSystemBus& bus) {
    if (qgetenv("DBUS_SYSTEM_BUS_ADDRESS") != bus.address().toUtf8())
        refuse("DBUS_SYSTEM_BUS_ADDRESS does not point at the test's own address");
    const QString systemName = QStringLiteral("guard-system");
    const bool connected =
        QDBusConnection::connectToBus(QDBusConnection::SystemBus, systemName).isConnected();
    QDBusConnection::disconnectFromBus(systemName);
    if (connected) refuse("a system bus answers where none should");
}

}  // namespace

std::unique_ptr<PrivateSystemBus> PrivateSystemBusEnvironment::bus_;

void PrivateSystemBusEnvironment::SetUp() {
    bus_ = std::make_unique<PrivateSystemBus>(place_ == Place::mockedLogind
                                                  ? PrivateSystemBus::Logind::mocked
                                                  : PrivateSystemBus::Logind::absent);
    if (!bus_->error().isEmpty()) refuse(qPrintable(bus_->error()));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus_->address().toUtf8());
    if (place_ == Place::noBus) {
        // The daemon has come up and is then ended, so the address is well formed but nothing
        // listens there.
        bus_->stop();
        requireNoSystemBus(*bus_);
    } else {
        requireSystemBusIs(*bus_);
    }
}

void PrivateSystemBusEnvironment::TearDown() { bus_.reset(); }

// Valid only between SetUp and TearDown; outside that span bus_ is null.
PrivateSystemBus& PrivateSystemBusEnvironment::bus() { return *bus_; }

// The environment is made with a plain new because GoogleTest takes ownership and deletes it.
int runTestsOnPrivateSystemBus(int argc, char** argv, PrivateSystemBusEnvironment::Place place) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PrivateSystemBusEnvironment(place));
    return RUN_ALL_TESTS();
}

}  // namespace lz::power::test
