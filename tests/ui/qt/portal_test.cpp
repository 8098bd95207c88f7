// The session's end through the XDG desktop portal: the program against the
// mock portal of mock_inhibit_portal.py on a private session bus (ctest runs
// it through dbus-run-session), or against a bus without any portal.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QStringList>

#include "qt_program.h"
#include "ui/qt/portal_session_end.h"

namespace lz::ui::qt::test {
namespace {

// The test's own connection, as another program on the desktop.
QDBusMessage askPortal(const char* method, const QVariantList& arguments = {}) {
    static QDBusConnection tester =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal-tester"));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.lanzhou.test.Portal"), QString::fromLatin1(method));
    call.setArguments(arguments);
    return tester.call(call, QDBus::Block, 3000);
}

int monitors() { return QDBusReply<int>(askPortal("Monitors")).value(); }
int queryEndResponses() { return QDBusReply<int>(askPortal("QueryEndResponses")).value(); }
QStringList inhibitors() { return QDBusReply<QStringList>(askPortal("Inhibitors")).value(); }
void sessionState(uint state) { askPortal("SetState", {QVariant::fromValue(state)}); }

// A round trip on the program's connection, then its posted events: whatever
// the bus had routed to the program before (the portal's answers) has been
// handled.
void programHasHeardTheBus() {
    QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    drainPostedEvents();
}

// The portal has made the program's monitoring session and its answer, which
// names the session, has reached the program.
bool monitorOpened() {
    if (monitors() < 1) return false;
    programHasHeardTheBus();
    return true;
}

constexpr uint kRunning = 1;
constexpr uint kQueryEnd = 2;

const QString kHeld = QStringLiteral("1:") + QString::fromUtf8("岚舟正在运行，请先退出岚舟");

TEST(Portal, QueryEndShowsTheNoticeHidesAndHoldsTheSessionWithAReason) {
    QtProgram p;
    PortalSessionEnd portal(QDBusConnection::sessionBus(),
                            [&] { return p.system().queryEndSession(); });
    portal.start();
    ASSERT_TRUE(handleEventsUntil(monitorOpened));
    EXPECT_EQ(monitors(), 1);

    sessionState(kQueryEnd);
    ASSERT_TRUE(
        handleEventsUntil([] { return queryEndResponses() == 1 && !inhibitors().isEmpty(); }));
    EXPECT_EQ(inhibitors(), QStringList{kHeld});
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_TRUE(p.messages()[0].text.startsWith(u"程序将会缩小到托盘"));
    EXPECT_FALSE(p.main().isVisible());
    EXPECT_NE(p.main().trayIcon(), nullptr);

    // The log-off was called off: the hold goes; the next one asks again.
    sessionState(kRunning);
    EXPECT_TRUE(handleEventsUntil([] { return inhibitors().isEmpty(); }));
    sessionState(kQueryEnd);
    ASSERT_TRUE(
        handleEventsUntil([] { return queryEndResponses() == 2 && !inhibitors().isEmpty(); }));
    EXPECT_EQ(inhibitors(), QStringList{kHeld});
    EXPECT_EQ(p.messages().size(), 2u);
}

TEST(Portal, WindowsThatAgreeLeaveNoHold) {
    int asked = 0;
    PortalSessionEnd portal(QDBusConnection::sessionBus(), [&] {
        ++asked;
        return true;
    });
    portal.start();
    ASSERT_TRUE(handleEventsUntil(monitorOpened));
    sessionState(kQueryEnd);
    ASSERT_TRUE(handleEventsUntil([&] { return queryEndResponses() == 1 && asked == 1; }));
    EXPECT_TRUE(handleEventsUntil([] { return inhibitors().isEmpty(); }));
}

// A bus without the portal answers the request with an error; nothing else
// happens and the program runs on.
TEST(Portal, WithoutAPortalNothingHappens) {
    QtProgram p;
    PortalSessionEnd portal(QDBusConnection::sessionBus(),
                            [&] { return p.system().queryEndSession(); });
    portal.start();
    // The portal's error came before the round trip's answer.
    programHasHeardTheBus();
    // No session is monitored: the program has no portal name to hear from.
    EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.portal.Desktop")));
    EXPECT_TRUE(p.messages().empty());
    EXPECT_TRUE(p.main().isVisible());
}

}  // namespace
}  // namespace lz::ui::qt::test
