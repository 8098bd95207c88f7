// The wake from sleep as logind tells it: python-dbusmock's logind on a private
// bus emits PrepareForSleep, and the program's running countdown takes its
// remaining time from the (virtual) wall clock at the next tick.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLineEdit>
#include <QTest>

#include "logind_mock.h"
#include "private_system_bus.h"
#include "qt_program.h"
#include "ui/qt/ticking_box.h"
#include "ui/qt/system_resume.h"

namespace lz::ui::qt::test {
namespace {

constexpr int kWaitMs = 10000;
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

// Every PrepareForSleep seen on the bus, from any sender: how the test knows
// that a signal has been delivered.
class SignalCounter final : public QObject {
    Q_OBJECT
public:
    explicit SignalCounter(QDBusConnection bus) {
        bus.connect(QString(), kPath, kManager, QStringLiteral("PrepareForSleep"), this,
                    SLOT(onSignal(bool)));
    }
    int seen = 0;

private slots:
    void onSignal(bool) { ++seen; }
};

class SystemResume : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.error().isEmpty()) << qPrintable(bus.error());
        ASSERT_TRUE(logind.reset()) << qPrintable(logind.error());
        ASSERT_TRUE(program.isConnected());
        ASSERT_TRUE(other.isConnected());
    }
    void TearDown() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("resume-program"));
        QDBusConnection::disconnectFromBus(QStringLiteral("resume-other"));
    }

    // The mock emits PrepareForSleep(sleeping) as logind does.
    bool logindSays(bool sleeping) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kLogind, kPath, QStringLiteral("org.freedesktop.DBus.Mock"),
            QStringLiteral("EmitSignal"));
        call << kManager << QStringLiteral("PrepareForSleep") << QStringLiteral("b")
             << QVariantList{QVariant::fromValue(QDBusVariant(sleeping))};
        return other.call(call, QDBus::Block, kWaitMs).type() == QDBusMessage::ReplyMessage;
    }

    power::test::PrivateSystemBus bus{power::test::PrivateSystemBus::Logind::mocked};
    power::test::LogindMock logind{bus.address()};
    QDBusConnection program =
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("resume-program"));
    QDBusConnection other =
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("resume-other"));
};

TEST_F(SystemResume, TheWakeSignalFromLogindPutsTheCountdownOnTheWallClock) {
    QtProgram p;
    SystemResumeWatch watch(program, [&p] { p.system().systemResumed(); });
    ASSERT_TRUE(watch.watching());
    SignalCounter counter(program);

    startCountdownSeconds(p, QStringLiteral("600"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(elapseTimer(p.main(), "时钟2"));
    p.clock().advance(5000);
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"剩余时间:0小时9分56秒");

    // Going to sleep changes nothing; 300 s later the wake does.
    ASSERT_TRUE(logindSays(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.seen == 1; }, kWaitMs));
    EXPECT_EQ(p.events().count("", Event::Resumed), 0);
    p.clock().advance(300000);
    ASSERT_TRUE(logindSays(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.seen == 2; }, kWaitMs));
    EXPECT_EQ(p.events().count("", Event::Resumed), 1);

    ASSERT_TRUE(elapseTimer(p.main(), "时钟2"));
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"剩余时间:0小时4分55秒");
}

// Anyone on the bus may send a signal of that name; only logind's counts.
TEST_F(SystemResume, APrepareForSleepFromAnotherSenderIsIgnored) {
    int resumed = 0;
    SystemResumeWatch watch(program, [&resumed] { ++resumed; });
    ASSERT_TRUE(watch.watching());
    SignalCounter counter(program);

    QDBusMessage forged =
        QDBusMessage::createSignal(kPath, kManager, QStringLiteral("PrepareForSleep"));
    forged << false;
    ASSERT_TRUE(other.send(forged));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.seen == 1; }, kWaitMs));
    EXPECT_EQ(resumed, 0);

    ASSERT_TRUE(logindSays(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.seen == 2; }, kWaitMs));
    EXPECT_EQ(resumed, 1);
}

TEST(SystemResumeWithoutBus, ADisconnectedBusWatchesNothing) {
    QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("resume-none"));
    SystemResumeWatch watch(none, [] {});
    EXPECT_FALSE(watch.watching());
    QDBusConnection::disconnectFromBus(QStringLiteral("resume-none"));
}

}  // namespace
}  // namespace lz::ui::qt::test

#include "system_resume_test.moc"
