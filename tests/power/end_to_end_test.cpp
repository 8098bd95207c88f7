#include <signal.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "gbk.h"
#include "logind_mock.h"
#include "power/system_power_action.h"
#include "private_system_bus.h"
#include "private_system_bus_environment.h"
#include "run_events.h"
#include "ui/memory/memory_program.h"

namespace lz::power::test {
namespace {

using Calls = std::vector<std::string>;
using Done = std::function<void(PowerOutcome)>;
using namespace std::chrono_literals;

// The program as the user drives it, with the system's own power requests:
// they reach the mocked logind on this process's private system bus, and
// their outcomes come back through the event loop.
struct Session {
    Session() {
        program.start();
        window = program.mainWindow();
    }

    // A one-second countdown of 重启, started: it fires 3 s after the click.
    void startRestartInOneSecond() {
        ASSERT_TRUE(window->select("组合框1", 1));  // 重启
        ASSERT_TRUE(window->type("编辑框2", "1"));
        ASSERT_TRUE(window->select("组合框2", 2));  // 秒后
        ASSERT_TRUE(window->click("按钮1"));
    }
    bool outcomeArrives() {
        return runEventsUntil([&] { return !outcomes.empty(); }, 10s);
    }
    const std::vector<ui::ShownMessage>& messages() { return program.system().messages(); }

    SystemPowerRequests power;
    std::vector<PowerOutcome> outcomes;
    ui::MemoryProgram program{makeDateTime(2013, 10, 24, 20, 45, 59),
                              [this](int code, bool force, Done done) {
                                  power.request(code, force, [this, done](PowerOutcome outcome) {
                                      outcomes.push_back(outcome);
                                      if (done) done(outcome);
                                  });
                              }};
    ui::MemoryWindow* window = nullptr;
};

TEST(PowerEndToEnd, OneSecondCountdownRestartsThroughLogindThreeSecondsAfterTheClick) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(mock.reset()) << qPrintable(mock.error());
    Session s;
    s.startRestartInOneSecond();

    s.program.advance(2999);
    EXPECT_EQ(mock.calls(managerPath), Calls{});

    s.program.advance(1);
    ASSERT_TRUE(s.outcomeArrives());
    EXPECT_TRUE(s.outcomes[0].accepted);
    EXPECT_EQ(mock.calls(managerPath), (Calls{"CanReboot()", "RebootWithFlags(0)"}));
    EXPECT_TRUE(s.messages().empty());

    // The schedule is over: nothing more is asked.
    s.program.advance(10000);
    EXPECT_EQ(mock.calls(managerPath), (Calls{"CanReboot()", "RebootWithFlags(0)"}));
    EXPECT_EQ(s.window->period("时钟2"), 0);
}

TEST(PowerEndToEnd, ARefusalIsToldWithLogindsOwnWordsInGbk) {
    struct Case {
        const char* what;
        bool (*inject)(LogindMock&);
        const char* message;  // UTF-8
    };
    const Case cases[] = {
        {"restart would need a password",
         [](LogindMock& m) { return m.setCan(QStringLiteral("CanReboot"), QStringLiteral("challenge")); },
         "系统拒绝了重启请求。"},
        {"restart refused",
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("RebootWithFlags"), QStringLiteral("t"),
                             QString(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                             QStringLiteral("拒绝访问：需要管理员"));
         },
         "系统拒绝了重启请求。\r\n拒绝访问：需要管理员"},
    };
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mock.reset() && c.inject(mock)) << qPrintable(mock.error());
        Session s;
        s.startRestartInOneSecond();
        s.program.advance(3000);
        ASSERT_TRUE(s.outcomeArrives());
        EXPECT_FALSE(s.outcomes[0].accepted);
        EXPECT_EQ(s.messages(), (std::vector<ui::ShownMessage>{
                                    {lz::test::gbk(c.message), 48, lz::test::gbk("警告")}}));
    }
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
// connection, where no call timeout reaches: the request is refused when its
// deadline and a little grace are over, and the end does not wait for it.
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
    EXPECT_FALSE(outcomes[0].accepted);
    EXPECT_GE(toldAfter, 3000ms);
    EXPECT_LT(toldAfter, 4500ms);
    EXPECT_LT(ending, 1000ms);
    // The request left behind ends once the daemon answers again; its
    // connection goes with it.
    EXPECT_TRUE(runEventsUntil([&] { return connectionsOn(bus.address()) == connectionsBefore; }, 10s));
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
