#include "power/linux/logind_platform.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "logind_mock.h"
#include "power/power_action.h"
#include "private_system_bus.h"
#include "private_system_bus_environment.h"

namespace lz::power::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Short enough to keep the run fast, long enough for a loaded machine to answer.
constexpr int shortTimeoutMs = 300;
// A call that gave up at its timeout is back well before this.
constexpr milliseconds returnBound{3000};

using Calls = std::vector<std::string>;

Calls none() { return {}; }

class LogindPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        mock = std::make_unique<LogindMock>(PrivateSystemBusEnvironment::bus().address());
        ASSERT_TRUE(mock->reset()) << qPrintable(mock->error());
    }
    void TearDown() override { mock->resume(); }

    // One action through the system bus, which the environment made the private one.
    static bool perform(int code, bool force, int timeoutMs = LogindPlatform::defaultTimeoutMs) {
        LogindPlatform logind(timeoutMs);
        return performPowerAction(logind, code, force);
    }

    Calls managerCalls() { return mock->calls(managerPath); }
    Calls sessionCalls() { return mock->calls(mock->sessionPath()); }

    std::unique_ptr<LogindMock> mock;
};

std::string getSessionByThisPid() { return "GetSessionByPID(" + std::to_string(::getpid()) + ")"; }

struct RequestCase {
    int code;
    bool force;
    Calls manager;  // calls logind's manager receives, in order
    Calls session;  // calls this process's session receives
};

TEST_F(LogindPlatformTest, EachCodeMakesExactlyItsOneRequest) {
    const std::string check = "CanPowerOff()";
    const RequestCase cases[] = {
        // Forced: flags 0; not forced: SD_LOGIND_ROOT_CHECK_INHIBITORS.
        {1, true, {check, "PowerOffWithFlags(0)"}, none()},
        {1, false, {check, "PowerOffWithFlags(1)"}, none()},
        {2, true, {check, "RebootWithFlags(0)"}, none()},
        {2, false, {check, "RebootWithFlags(1)"}, none()},
        {3, true, {check, getSessionByThisPid()}, {"Terminate()"}},
        {3, false, {check, getSessionByThisPid()}, {"Terminate()"}},
        {4, true, {check, "SuspendWithFlags(0)"}, none()},
        {4, false, {check, "SuspendWithFlags(1)"}, none()},
        {5, true, {check, "HibernateWithFlags(0)"}, none()},
        {5, false, {check, "HibernateWithFlags(1)"}, none()},
        {0, true, none(), none()},
        {6, true, none(), none()},
        {-1, true, none(), none()},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.force ? " forced" : " not forced"));
        ASSERT_TRUE(mock->reset()) << qPrintable(mock->error());

        EXPECT_EQ(perform(c.code, c.force), c.code >= 1 && c.code <= 5);
        EXPECT_EQ(managerCalls(), c.manager);
        EXPECT_EQ(sessionCalls(), c.session);
    }
}

TEST_F(LogindPlatformTest, NoRequestUnlessLogindSaysYes) {
    for (const char* answer : {"no", "challenge", "na", ""}) {
        for (int code = 1; code <= 5; ++code) {
            SCOPED_TRACE(std::string("CanPowerOff \"") + answer + "\", code " + std::to_string(code));
            ASSERT_TRUE(mock->reset() && mock->setCanPowerOff(QLatin1String(answer))) << qPrintable(mock->error());

            EXPECT_FALSE(perform(code, true));
            EXPECT_EQ(managerCalls(), Calls{"CanPowerOff()"});
            EXPECT_EQ(sessionCalls(), none());
        }
    }
}

struct Refusal {
    const char* what;
    int code;
    bool (*inject)(LogindMock&);
    Calls manager;
    Calls session;
};

TEST_F(LogindPlatformTest, AnErrorReplyOrAStrangeAnswerGivesFalse) {
    const std::string check = "CanPowerOff()";
    const Refusal cases[] = {
        {"CanPowerOff fails", 1,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("CanPowerOff"), QString(),
                             QStringLiteral("s"), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         {check}, none()},
        {"CanPowerOff answers a boolean", 1,
         [](LogindMock& m) {
             return m.addMethod(managerPath, managerInterface, QStringLiteral("CanPowerOff"), QString(),
                                QStringLiteral("b"), QStringLiteral("ret = True"));
         },
         {check}, none()},
        {"power-off refused", 1,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("PowerOffWithFlags"), QStringLiteral("t"),
                             QString(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         {check, "PowerOffWithFlags(0)"}, none()},
        {"restart would need a password", 2,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("RebootWithFlags"), QStringLiteral("t"),
                             QString(), QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"));
         },
         {check, "RebootWithFlags(0)"}, none()},
        {"suspend refused", 4,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("SuspendWithFlags"), QStringLiteral("t"),
                             QString(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         {check, "SuspendWithFlags(0)"}, none()},
        {"hibernation not supported", 5,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("HibernateWithFlags"), QStringLiteral("t"),
                             QString(), QStringLiteral("org.freedesktop.login1.SleepVerbNotSupported"));
         },
         {check, "HibernateWithFlags(0)"}, none()},
        {"no session for this process", 3,
         [](LogindMock& m) {
             return m.refuse(managerPath, managerInterface, QStringLiteral("GetSessionByPID"), QStringLiteral("u"),
                             QStringLiteral("o"), QStringLiteral("org.freedesktop.login1.NoSessionForPID"));
         },
         {check, getSessionByThisPid()}, none()},
        {"session answered as a string", 3,
         [](LogindMock& m) {
             return m.addMethod(managerPath, managerInterface, QStringLiteral("GetSessionByPID"), QStringLiteral("u"),
                                QStringLiteral("s"), QStringLiteral("ret = '%1'").arg(m.sessionPath()));
         },
         {check, getSessionByThisPid()}, none()},
        {"session refuses to end", 3,
         [](LogindMock& m) {
             return m.refuse(m.sessionPath(), sessionInterface, QStringLiteral("Terminate"), QString(), QString(),
                             QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
         },
         {check, getSessionByThisPid()}, {"Terminate()"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mock->reset() && c.inject(*mock)) << qPrintable(mock->error());

        EXPECT_FALSE(perform(c.code, true));
        EXPECT_EQ(managerCalls(), c.manager);
        EXPECT_EQ(sessionCalls(), c.session);
    }
}

struct Silence {
    const char* what;
    int code;
    bool (*inject)(LogindMock&);
    Calls manager;  // as the mock logged them once it was let go again
    Calls session;
};

TEST_F(LogindPlatformTest, AReplyThatNeverComesGivesFalseAtTheTimeout) {
    const std::string check = "CanPowerOff()";
    const Silence cases[] = {
        {"CanPowerOff", 1,
         [](LogindMock& m) {
             return m.silence(managerPath, managerInterface, QStringLiteral("CanPowerOff"), QString(),
                              QStringLiteral("s"));
         },
         {check}, none()},
        {"PowerOffWithFlags", 1,
         [](LogindMock& m) {
             return m.silence(managerPath, managerInterface, QStringLiteral("PowerOffWithFlags"), QStringLiteral("t"),
                              QString());
         },
         {check, "PowerOffWithFlags(0)"}, none()},
        {"GetSessionByPID", 3,
         [](LogindMock& m) {
             return m.silence(managerPath, managerInterface, QStringLiteral("GetSessionByPID"), QStringLiteral("u"),
                              QStringLiteral("o"));
         },
         {check, getSessionByThisPid()}, none()},
        {"Session.Terminate", 3,
         [](LogindMock& m) {
             return m.silence(m.sessionPath(), sessionInterface, QStringLiteral("Terminate"), QString(), QString());
         },
         {check, getSessionByThisPid()}, {"Terminate()"}},
    };
    for (const Silence& c : cases) {
        SCOPED_TRACE(std::string("no reply to ") + c.what);
        ASSERT_TRUE(mock->reset() && c.inject(*mock)) << qPrintable(mock->error());

        const auto start = steady_clock::now();
        const bool result = perform(c.code, true, shortTimeoutMs);
        const auto waited = steady_clock::now() - start;
        mock->resume();

        EXPECT_FALSE(result);
        // It gave up waiting (libdbus's timer is coarse), not at an error reply.
        EXPECT_GE(waited, milliseconds(shortTimeoutMs / 2));
        EXPECT_LT(waited, returnBound);
        EXPECT_EQ(managerCalls(), c.manager);
        EXPECT_EQ(sessionCalls(), c.session);
    }
}

// The privilege step itself fails when nothing answers for logind, so these
// need no mock to look at: a request could not have gone anywhere.
TEST(LogindPlatformWithoutLogind, EveryCodeGivesFalseAtOnceWhenLogindIsMissing) {
    PrivateSystemBus bare(PrivateSystemBus::Logind::absent);
    ASSERT_TRUE(bare.error().isEmpty()) << qPrintable(bare.error());
    for (int code = 1; code <= 5; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        LogindPlatform logind(bare.address(), shortTimeoutMs);
        const auto start = steady_clock::now();
        EXPECT_FALSE(performPowerAction(logind, code, true));
        EXPECT_LT(steady_clock::now() - start, returnBound);
    }
}

TEST(LogindPlatformWithoutLogind, EveryCodeGivesFalseAtOnceWhenThereIsNoBus) {
    PrivateSystemBus gone(PrivateSystemBus::Logind::absent);
    ASSERT_TRUE(gone.error().isEmpty()) << qPrintable(gone.error());
    gone.stop();
    for (int code = 1; code <= 5; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        LogindPlatform logind(gone.address(), shortTimeoutMs);
        const auto start = steady_clock::now();
        EXPECT_FALSE(performPowerAction(logind, code, true));
        EXPECT_LT(steady_clock::now() - start, returnBound);
    }
}

}  // namespace
}  // namespace lz::power::test

int main(int argc, char** argv) { return lz::power::test::runTestsOnPrivateSystemBus(argc, argv); }
