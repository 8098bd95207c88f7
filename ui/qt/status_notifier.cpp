/*
 * Reads one property of the StatusNotifier watcher on the session bus, blocking; no bus, no
 * watcher, an error or a timeout all give false.
 */
#include "status_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace lz::ui::qt {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
// The bus answers at once; a watcher that hangs must not hold the window up.
constexpr int kTimeoutMs = 1000;

}  // namespace

bool statusNotifierHostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The order matters: interface() is null without a connection.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher).value()) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcher, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    // Keeps the question from launching a watcher through bus activation.
    get.setAutoStartService(false);
    const QDBusMessage reply = bus.call(get, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    // Properties.Get wraps the value in a variant, hence the double unwrapping.
    return reply.arguments().at(0).value<QDBusVariant>().variant().toBool();
}

}  // namespace lz::ui::qt
