// The tray icon on a real notification area: Qt's StatusNotifier item talking
// to the fake watcher on a private session bus, under Xvfb. Run by ctest
// through dbus-run-session, xvfb-run and fake_status_notifier_watcher.py.

#include <gtest/gtest.h>

#include <functional>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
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
