#include <signal.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <chrono>
#include <optional>
#include <system_error>
#include <thread>
#include <string>
#include <vector>

#include "logind_mock.h"
#include "power/system_power_action.h"
#include "private_system_bus.h"
#include "private_system_bus_environment.h"
#include "program_session.h"
#include "run_events.h"

namespace lz::power::test {
namespace {

using Calls = std::vector<std::string>;
using Done = std::function<void(PowerOutcome)>;
using namespace std::chrono_literals;

using Session = ProgramSession;

TEST(PowerEndToEnd, OneSecondCountdownRestartsThroughLogindThreeSecondsAfterTheClick) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(mock.reset()) << qPrintable(mock.error());
    Session s;
    s.startRestartInOneSecond();

    s.program.advance(2999);
    EXPECT_EQ(mock.calls(managerPath), Calls{});

    s.program.advance(1);
    ASSERT_TRUE(s.outcomeArrives());
    EXPECT_TRUE(s.outcomes[0].accepted());
    EXPECT_EQ(mock.calls(managerPath), (Calls{"CanReboot()", "RebootWithFlags(0)"}));
    EXPECT_TRUE(s.messages().empty());

    // The schedule is over: nothing more is asked.
    s.program.advance(10000);
    EXPECT_EQ(mock.calls(managerPath), (Calls{"CanReboot()", "RebootWithFlags(0)"}));
    EXPECT_EQ(s.window->period("时钟2"), 0);
}

// Each refusal is told in Chinese, with the reason in words a user knows;
// logind's own words only where no reason fits, and after ours.
TEST(PowerEndToEnd, ARefusalIsToldInChineseWithLogindsWordsOnlyWhereNoReasonFits) {
    struct Case {
        const char* what;
        int actionItem;
        bool (*inject)(LogindMock&);
        const char* message;  // UTF-8
    };
    const Case cases[] = {
        {"restart would need a password", 1,
         [](LogindMock& m) {
             return m.setCan(QStringLiteral("CanReboot"), QStringLiteral("challenge"));
         },
         "系统拒绝了重启请求。\r\n没有执行此操作的权限。"},
        {"restart refused", 1,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("RebootWithFlags"),
                             QStringLiteral("t"), QString(),
                             QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                             QStringLiteral("Access denied"));
         },
         "系统拒绝了重启请求。\r\n没有执行此操作的权限。"},
        {"polkit would ask", 0,
         [](LogindMock& m) {
             return m.refuse(
                 managerPath, managerInterface, QStringLiteral("PowerOffWithFlags"),
                 QStringLiteral("t"), QString(),
                 QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
                 QStringLiteral("Interactive authentication required."));
         },
         "系统拒绝了关机请求。\r\n没有执行此操作的权限。"},
        {"another operation in the way", 3,
         [](LogindMock& m) {
             return m.refuse(
                 managerPath, managerInterface, QStringLiteral("SuspendWithFlags"),
                 QStringLiteral("t"), QString(),
                 QStringLiteral("org.freedesktop.login1.OperationInProgress"),
                 QStringLiteral("There is already a shutdown or sleep operation in progress"));
         },
         "系统拒绝了休眠请求。\r\n有程序或其他操作阻止了此请求。"},
        {"no hibernation here", 4,
         [](LogindMock& m) {
             return m.setCan(QStringLiteral("CanHibernate"), QStringLiteral("na"));
         },
         "系统拒绝了冬眠请求。\r\n此电脑不支持该操作。"},
        {"log off with no graphical session", 2,
         [](LogindMock& m) { return m.placeOutsideAnySession(QString()); },
         "系统拒绝了注销请求。\r\n没有可以注销的登录会话。"},
        {"a refusal of no known class, in Chinese", 1,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("RebootWithFlags"),
                             QStringLiteral("t"), QString(), QStringLiteral("org.example.Unheard"),
                             QStringLiteral("拒绝访问：需要管理员"));
         },
         "系统拒绝了重启请求。\r\n拒绝访问：需要管理员"},
        {"a refusal of no known class, in English", 1,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("RebootWithFlags"),
                             QStringLiteral("t"), QString(), QStringLiteral("org.example.Unheard"),
                             QStringLiteral("Computer says no"));
         },
         "系统拒绝了重启请求。\r\nComputer says no"},
    };
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mock.reset() && c.inject(mock)) << qPrintable(mock.error());
        Session s;
        s.startInOneSecond(c.actionItem);
        s.program.advance(3000);
        ASSERT_TRUE(s.outcomeArrives());
        EXPECT_TRUE(s.outcomes[0].refused());
        EXPECT_EQ(s.messages(), std::vector<ui::ShownMessage>{warningOf(c.message)});
    }
}

// An application holds a block inhibitor on shutdown, and polkit will not let
// the forced request override it without a password: the user is told that
// something is in the way, not that the permission is lacking.
TEST(PowerEndToEnd, ABlockInhibitorIsToldAsWhatIsInTheWay) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(
        mock.reset() &&
        mock.refuse(managerPath, managerInterface, QStringLiteral("RebootWithFlags"),
                    QStringLiteral("t"), QString(),
                    QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
                    QStringLiteral("Interactive authentication required.")))
        << qPrintable(mock.error());
    // The inhibitor lasts as long as its file descriptor is open.
    const QString name = QStringLiteral("inhibiting-application");
    std::optional<QDBusUnixFileDescriptor> inhibitor;
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(PrivateSystemBusEnvironment::bus().address(), name);
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"), managerPath,
                                           managerInterface, QStringLiteral("Inhibit"));
        call.setArguments({QStringLiteral("shutdown"), QStringLiteral("Burner"),
                           QStringLiteral("burning a disc"), QStringLiteral("block")});
        const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << qPrintable(reply.errorMessage());
        inhibitor = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
    }
    QDBusConnection::disconnectFromBus(name);
    ASSERT_TRUE(inhibitor && inhibitor->isValid());

    Session s;
    s.startRestartInOneSecond();
    s.program.advance(3000);
    ASSERT_TRUE(s.outcomeArrives());
    EXPECT_EQ(s.messages(), std::vector<ui::ShownMessage>{warningOf(
                                "系统拒绝了重启请求。\r\n有程序或其他操作阻止了此请求。")});

    // The application ends its inhibitor; the tests after this one find none.
    inhibitor.reset();
    const auto noInhibitorLeft = [&] {
        QDBusConnection bus =
            QDBusConnection::connectToBus(PrivateSystemBusEnvironment::bus().address(), name);
        const QDBusMessage reply = bus.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"), managerPath,
                                           managerInterface, QStringLiteral("ListInhibitors")),
            QDBus::Block, 5000);
        const bool none =
            reply.type() == QDBusMessage::ReplyMessage &&
            reply.arguments().value(0).value<QDBusArgument>().currentSignature() == u"a(ssssuu)" &&
            [&] {
                const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
                list.beginArray();
                const bool empty = list.atEnd();
                list.endArray();
                return empty;
            }();
        QDBusConnection::disconnectFromBus(name);
        return none;
    };
    EXPECT_TRUE(runEventsUntil(noInhibitorLeft, 10s));
}

// Started by a desktop outside any login session, the program logs off by
// ending the user's graphical session, once; the session logind gives for
// the process itself is used where there is one.
TEST(PowerEndToEnd, LogOffEndsTheUsersGraphicalSessionOnce) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    for (bool outside : {true, false}) {
        SCOPED_TRACE(outside ? "outside any session" : "inside its session");
        ASSERT_TRUE(mock.reset()) << qPrintable(mock.error());
        const QString desktop = mock.addSession(QStringLiteral("c2"), QStringLiteral("wayland"));
        ASSERT_FALSE(desktop.isEmpty()) << qPrintable(mock.error());
        if (outside) {
            ASSERT_TRUE(mock.placeOutsideAnySession(desktop)) << qPrintable(mock.error());
        }
        Session s;
        s.startInOneSecond(2);  // 注销
        s.program.advance(3000);
        ASSERT_TRUE(s.outcomeArrives());
        EXPECT_TRUE(s.outcomes[0].accepted());
        EXPECT_TRUE(s.messages().empty());

        s.program.advance(10000);
        EXPECT_EQ(mock.calls(desktop), outside ? Calls{"Terminate()"} : Calls{});
        EXPECT_EQ(mock.calls(mock.sessionPath()), outside ? Calls{} : Calls{"Terminate()"});
    }
}

// logind takes 5 s to carry the request out: after 3 s the user hears that it
// has not answered yet and that the request may still be carried out; the
// request goes on listening, and the late answer is told if it is a refusal.
TEST(PowerEndToEnd, ASlowAnswerIsNotARefusalAndALateRefusalIsToldWhenItComes) {
    struct Case {
        const char* what;
        const char* then;  // python run after the wait
        bool accepted;
        std::vector<const char*> messages;  // UTF-8
    };
    const char* const notYet = "系统尚未答复重启请求，该请求仍可能被执行。";
    const Case cases[] = {
        {"accepted late", "pass", true, {notYet}},
        {"refused late",
         "raise dbus.exceptions.DBusException('Access denied', name='org.freedesktop.DBus.Error.AccessDenied')",
         false,
         {notYet, "系统拒绝了重启请求。\r\n没有执行此操作的权限。"}},
    };
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            mock.reset() &&
            mock.addMethod(managerPath, managerInterface, QStringLiteral("RebootWithFlags"),
                           QStringLiteral("t"), QString(),
                           QStringLiteral("__import__('time').sleep(5)\n") + QLatin1String(c.then)))
            << qPrintable(mock.error());
        Session s;
        s.startRestartInOneSecond();
        s.program.advance(3000);
        const auto fired = std::chrono::steady_clock::now();

        ASSERT_TRUE(s.outcomesArrive(1));
        const auto toldAfter = std::chrono::steady_clock::now() - fired;
        EXPECT_TRUE(s.outcomes[0].notAnsweredYet());
        EXPECT_GE(toldAfter, 2900ms);
        EXPECT_LT(toldAfter, 4500ms);
        EXPECT_EQ(s.messages(), std::vector<ui::ShownMessage>{warningOf(notYet)});

        ASSERT_TRUE(s.outcomesArrive(2));
        EXPECT_EQ(s.outcomes[1].accepted(), c.accepted);
        std::vector<ui::ShownMessage> expected;
        for (const char* m : c.messages) expected.push_back(warningOf(m));
        EXPECT_EQ(s.messages(), expected);
        for (const ui::ShownMessage& m : s.messages()) {
            EXPECT_TRUE(hasNoLatinLetter(m.text));
        }

        // Nothing more comes, and the request was made once.
        runEventsUntil([] { return false; }, 300ms);
        EXPECT_EQ(s.outcomes.size(), 2u);
        // A refusal for want of permission also asks what may stand in the way.
        Calls expectedCalls{"CanReboot()", "RebootWithFlags(0)"};
        if (!c.accepted) expectedCalls.push_back("ListInhibitors()");
        EXPECT_EQ(mock.calls(managerPath), expectedCalls);
    }
}

// Without a thread for the request, it is never made: the user is told so at
// once, in the firing tick, and nothing of it stays behind.
TEST(PowerEndToEnd, ARequestWithoutAThreadIsARefusalToldAtOnce) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(mock.reset()) << qPrintable(mock.error());
    int started = 0;
    SystemPowerRequests power([&](std::function<void()>) -> std::thread {
        ++started;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    std::vector<PowerOutcome> outcomes;
    ui::MemoryProgram program(makeDateTime(2013, 10, 24, 20, 45, 59), power.powerRequest());
    ASSERT_TRUE(program.start());
    ui::MemoryWindow& w = *program.mainWindow();
    ASSERT_TRUE(w.type("编辑框2", "1"));
    ASSERT_TRUE(w.select("组合框2", 2));
    ASSERT_TRUE(w.click("按钮1"));
    program.advance(3000);

    EXPECT_EQ(started, 1);
    EXPECT_EQ(
        program.system().messages(),
        std::vector<ui::ShownMessage>{warningOf("系统拒绝了关机请求。\r\n程序无法发出此请求。")});
    EXPECT_EQ(w.period("时钟2"), 0);
    // Nothing was posted to come later, and logind never heard of it.
    runEventsUntil([] { return false; }, 100ms);
    EXPECT_EQ(program.system().messages().size(), 1u);
    EXPECT_EQ(mock.calls(managerPath), Calls{});
}

// The seam is what starts the requests: a working one carries them out.
TEST(PowerEndToEnd, TheWorkerSeamStartsTheRequestsThread) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(mock.reset()) << qPrintable(mock.error());
    int started = 0;
    std::vector<PowerOutcome> outcomes;
    {
        SystemPowerRequests power([&](std::function<void()> work) {
            ++started;
            return std::thread(std::move(work));
        });
        power.request(2, true, [&](PowerOutcome outcome) { outcomes.push_back(outcome); });
        ASSERT_TRUE(runEventsUntil([&] { return !outcomes.empty(); }, 10s));
    }
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(outcomes[0].accepted());
    EXPECT_EQ(mock.calls(managerPath), (Calls{"CanReboot()", "RebootWithFlags(0)"}));
}

// The program ends while logind sits on a request: the end waits for the
// request's deadline, no longer, and its outcome goes nowhere.
TEST(PowerEndToEnd, ARequestInFlightAtTheEndIsWaitedForAndItsOutcomeDropped) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(mock.reset()) << qPrintable(mock.error());
    bool told = false;
    std::optional<SystemPowerRequests> power(std::in_place);
    ASSERT_TRUE(mock.freeze()) << qPrintable(mock.error());
    const auto start = std::chrono::steady_clock::now();
    power->request(1, true, [&](PowerOutcome) { told = true; });
    power.reset();
    const auto ending = std::chrono::steady_clock::now() - start;
    mock.resume();
    runEventsUntil([] { return false; }, 100ms);
    EXPECT_FALSE(told);
    EXPECT_GE(ending, 2500ms);
    EXPECT_LT(ending, 3700ms);
}

// The connections the bus has now, by their unique names.
int connectionsOn(const QString& address) {
    const QString name = QStringLiteral("connection-count");
    int count = -1;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        const QDBusMessage reply = bus.interface()->call(QStringLiteral("ListNames"));
        if (reply.type() == QDBusMessage::ReplyMessage) {
            count = 0;
            for (const QString& n : reply.arguments().value(0).toStringList())
                if (n.startsWith(QLatin1Char(':'))) ++count;
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return count;
}

// A system bus daemon that has stopped answering holds a request in its
// connection, where no call timeout reaches: the user hears that the system
// has not answered when the request's 3 s are over, and the end does not wait
// for it.
TEST(PowerEndToEnd, AStoppedBusDaemonCostsTheDeadlineAndTheEndNoMore) {
    PrivateSystemBus& bus = PrivateSystemBusEnvironment::bus();
    LogindMock mock(bus.address());
    ASSERT_TRUE(mock.reset()) << qPrintable(mock.error());
    const int connectionsBefore = connectionsOn(bus.address());
    ASSERT_GT(connectionsBefore, 0);

    std::vector<PowerOutcome> outcomes;
    std::optional<SystemPowerRequests> power(std::in_place);
    ASSERT_EQ(::kill(pid_t(bus.pid()), SIGSTOP), 0);
    const auto start = std::chrono::steady_clock::now();
    power->request(1, true, [&](PowerOutcome outcome) { outcomes.push_back(outcome); });
    const bool told = runEventsUntil([&] { return !outcomes.empty(); }, 10s);
    const auto toldAfter = std::chrono::steady_clock::now() - start;
    const auto endStart = std::chrono::steady_clock::now();
    power.reset();
    const auto ending = std::chrono::steady_clock::now() - endStart;
    ::kill(pid_t(bus.pid()), SIGCONT);

    ASSERT_TRUE(told);
    EXPECT_TRUE(outcomes[0].notAnsweredYet());
    EXPECT_GE(toldAfter, 3000ms);
    EXPECT_LT(toldAfter, 4500ms);
    EXPECT_LT(ending, 1000ms);
    // The request left behind ends once the daemon answers again; its
    // connection goes with it.
    EXPECT_TRUE(
        runEventsUntil([&] { return connectionsOn(bus.address()) == connectionsBefore; }, 10s));
    EXPECT_EQ(outcomes.size(), 1u);
}

}  // namespace
}  // namespace lz::power::test

// Like the Qt program, this process has an application object while it asks,
// and its event loop brings the outcomes back.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return lz::power::test::runTestsOnPrivateSystemBus(argc, argv);
}
