// A logind without the *WithFlags requests (systemd before 248, several elogind
// releases). What the platform learns about it lasts for the whole process, so
// this runs in a process of its own, as one sequence from a fresh start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logind_mock.h"
#include "power/linux/logind_platform.h"
#include "power/power_action.h"
#include "private_system_bus_environment.h"

namespace lz::power::test {
namespace {

using Calls = std::vector<std::string>;

bool perform(int code, bool force) {
    LogindPlatform logind;
    return performPowerAction(logind, code, force).accepted();
}

TEST(LogindWithoutFlagRequests, FallsBackToThePlainCallAndKeepsToItForTheRestOfTheRun) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(mock.reset(LogindMock::Generation::older)) << qPrintable(mock.error());

    // The flags call is unknown (and so not in the mock's log): one plain call
    // follows, never interactive.
    EXPECT_TRUE(perform(1, true));
    EXPECT_EQ(mock.calls(managerPath), (Calls{"CanPowerOff()", "PowerOff(false)"}));

    // Even where the flags calls exist now, the run keeps to the plain ones.
    struct Case {
        int code;
        bool force;
        Calls manager;
    };
    const Case cases[] = {
        {2, true, {"CanReboot()", "Reboot(false)"}},
        {4, true, {"CanSuspend()", "Suspend(false)"}},
        {5, false, {"CanHibernate()", "Hibernate(false)"}},
        {1, false, {"CanPowerOff()", "PowerOff(false)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        ASSERT_TRUE(mock.reset(LogindMock::Generation::current)) << qPrintable(mock.error());
        EXPECT_TRUE(perform(c.code, c.force));
        EXPECT_EQ(mock.calls(managerPath), c.manager);
    }

    // A refusal of the plain call is the action's refusal.
    ASSERT_TRUE(mock.reset(LogindMock::Generation::older) &&
                mock.refuse(managerPath, managerInterface, QStringLiteral("PowerOff"),
                            QStringLiteral("b"), QString(),
                            QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")))
        << qPrintable(mock.error());
    EXPECT_FALSE(perform(1, true));
    EXPECT_EQ(mock.calls(managerPath),
              (Calls{"CanPowerOff()", "PowerOff(false)", "ListInhibitors()"}));
}

}  // namespace
}  // namespace lz::power::test

int main(int argc, char** argv) { return lz::power::test::runTestsOnPrivateSystemBus(argc, argv); }
