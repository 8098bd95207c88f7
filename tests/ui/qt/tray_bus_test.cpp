// The tray icon on a real notification area: Qt's StatusNotifier item talking
// to the fake watcher on a private session bus, under Xvfb. Run by ctest
// through dbus-run-session, xvfb-run and fake_status_notifier_watcher.py.

#include <gtest/gtest.h>

#include <functional>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusReply>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

#include "shown_menu.h"
#include "qt_program.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

// A call to the watcher from the program's own connection: its answer also
// means that everything the program sent before it has arrived.
int registrations() {
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, kWatcherPath,
                                                       QStringLiteral("org.lanzhou.test.Watcher"),
                                                       QStringLiteral("Registrations"));
    const QDBusReply<int> reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    return reply.isValid() ? reply.value() : -1;
}

QStringList liveItems() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << kWatcher << QStringLiteral("RegisteredStatusNotifierItems");
    const QDBusReply<QDBusVariant> reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    return reply.isValid() ? reply.value().variant().toStringList() : QStringList{};
}

// What a panel does on a click: a call to the item, from another connection,
// answered by the program's event loop.
void panelCalls(const QString& item, const char* method) {
    static QDBusConnection panel =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("panel"));
    QDBusMessage call = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                       QStringLiteral("org.kde.StatusNotifierItem"),
                                                       QString::fromLatin1(method));
    call << 10 << 10;
    panel.call(call, QDBus::NoBlock);
}

QString onlyItem() {
    const QStringList items = liveItems();
    return items.size() == 1 ? items.front() : QString();
}

TEST(Tray, TheFakeWatcherMakesATrayAvailable) {
    EXPECT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
}

TEST(Tray, FirstCloseAddsExactlyOneIconAndASecondCloseNoOther) {
    QtProgram p;
    EXPECT_EQ(registrations(), 0) << "no icon before the first close";
    p.main().widget().close();
    ASSERT_TRUE(handleEventsUntil([] { return registrations() == 1; }));
    EXPECT_FALSE(onlyItem().isEmpty());

    p.main().setVisible(true);
    p.main().widget().close();
    EXPECT_EQ(registrations(), 1);
    EXPECT_EQ(liveItems().size(), 1);
    EXPECT_EQ(p.messages().size(), 2u);
}

TEST(Tray, ExitFromTheTrayMenuRemovesTheIconWithExitCodeZero) {
    QtProgram p;
    p.main().widget().close();
    ASSERT_TRUE(handleEventsUntil([] { return !onlyItem().isEmpty(); }));
    const QString item = onlyItem();

    const int code = runUntilExit([&] {
        panelCalls(item, "ContextMenu");
        ASSERT_TRUE(handleEventsUntil([&] { return lz::test::shownMenu() != nullptr; }));
        QMenu* menu = lz::test::shownMenu();
        QAction* exit = menu->actions().front();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(item));
    EXPECT_TRUE(handleEventsUntil([] { return liveItems().isEmpty(); }));
}

// A call a panel makes and waits for, answered meanwhile by the program's loop.
QDBusMessage panelAsks(const QString& service, const QString& path, const QString& interface,
                       const QString& method, const QVariantList& arguments) {
    static QDBusConnection panel =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("panel"));
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCall pending = panel.asyncCall(call, 5000);
    static_cast<void>(handleEventsUntil([&] { return pending.isFinished(); }));
    return pending.isFinished() ? pending.reply() : QDBusMessage();
}

struct MenuEntry {
    int id = 0;
    QString label;
    QString type;  // "separator" or empty
};

// One (ia{sv}av) of com.canonical.dbusmenu's layout, its children after it.
void readLayout(const QDBusArgument& node, std::vector<MenuEntry>& out) {
    int id = 0;
    QVariantMap properties;
    node.beginStructure();
    node >> id >> properties;
    out.push_back({id, properties.value(QStringLiteral("label")).toString(),
                   properties.value(QStringLiteral("type")).toString()});
    node.beginArray();
    while (!node.atEnd()) {
        QDBusVariant child;
        node >> child;
        readLayout(child.variant().value<QDBusArgument>(), out);
    }
    node.endArray();
    node.endStructure();
}

// What xfce4-panel and Plasma do on a right click when the item names a menu:
// read its Menu property, lay the menu out from com.canonical.dbusmenu and
// show it themselves. The program's 退出 there ends it with 0.
TEST(Tray, TheItemPublishesItsMenuAndItsExitEndsTheProgram) {
    QtProgram p;
    p.main().widget().close();
    ASSERT_TRUE(handleEventsUntil([] { return !onlyItem().isEmpty(); }));
    const QString entry = onlyItem();
    // The watcher records "service" or "service/path".
    const QString service = entry.section(QLatin1Char('/'), 0, 0);

    const QDBusMessage menuProperty =
        panelAsks(service, QStringLiteral("/StatusNotifierItem"),
                  QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                  {QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu")});
    ASSERT_EQ(menuProperty.type(), QDBusMessage::ReplyMessage)
        << menuProperty.errorMessage().toStdString();
    const QString menuPath = menuProperty.arguments()
                                 .at(0)
                                 .value<QDBusVariant>()
                                 .variant()
                                 .value<QDBusObjectPath>()
                                 .path();
    ASSERT_FALSE(menuPath.isEmpty());
    EXPECT_NE(menuPath, u"/NO_DBUSMENU");

    const QDBusMessage layout =
        panelAsks(service, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                  QStringLiteral("GetLayout"), {0, -1, QStringList{}});
    ASSERT_EQ(layout.type(), QDBusMessage::ReplyMessage) << layout.errorMessage().toStdString();
    ASSERT_EQ(layout.arguments().size(), 2);
    std::vector<MenuEntry> entries;
    readLayout(layout.arguments().at(1).value<QDBusArgument>(), entries);
    ASSERT_EQ(entries.size(), 4u);  // the root, then 退出, a separator, 关于
    EXPECT_TRUE(entries[1].label.contains(u"退出")) << entries[1].label.toStdString();
    EXPECT_EQ(entries[2].type, u"separator");
    EXPECT_TRUE(entries[3].label.contains(u"关于")) << entries[3].label.toStdString();

    const int exitId = entries[1].id;
    const int code = runUntilExit([&] {
        panelAsks(service, menuPath, QStringLiteral("com.canonical.dbusmenu"),
                  QStringLiteral("Event"),
                  {exitId, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)),
                   QVariant::fromValue(uint{0})});
    });
    EXPECT_EQ(code, 0);
}

// A StatusNotifier host reports each click as an activation; two in quick
// succession are the double click that brings the window back.
TEST(Tray, TwoQuickActivationsBringTheWindowBack) {
    QtProgram p;
    p.main().widget().close();
    ASSERT_TRUE(handleEventsUntil([] { return !onlyItem().isEmpty(); }));
    ASSERT_FALSE(p.main().isVisible());
    const QString item = onlyItem();
    panelCalls(item, "Activate");
    panelCalls(item, "Activate");
    EXPECT_TRUE(handleEventsUntil([&] { return p.main().isVisible(); }));
}

TEST(Tray, OneActivationLeavesTheWindowHidden) {
    QtProgram p;
    p.main().widget().close();
    ASSERT_TRUE(handleEventsUntil([] { return !onlyItem().isEmpty(); }));
    panelCalls(onlyItem(), "Activate");
    ASSERT_TRUE(handleEventsUntil([&] { return p.events().count("", Event::Tray) == 1; }));
    EXPECT_FALSE(p.main().isVisible());
}

}  // namespace
}  // namespace lz::ui::qt::test
