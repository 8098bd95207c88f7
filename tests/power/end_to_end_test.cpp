#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "logind_mock.h"
#include "power/system_power_action.h"
#include "private_system_bus_environment.h"
#include "ui/memory/memory_program.h"

namespace lz::power::test {
namespace {

using Calls = std::vector<std::string>;

// The program as the user drives it, with the real system-level power action:
// its requests reach the mocked logind on this process's private system bus.
TEST(PowerEndToEnd, OneSecondCountdownRestartsThroughLogindThreeSecondsAfterTheClick) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(mock.reset()) << qPrintable(mock.error());

    ui::MemoryProgram program(makeDateTime(2013, 10, 24, 20, 45, 59), performSystemPowerAction);
    program.start();
    ui::MemoryWindow& window = *program.mainWindow();
    ASSERT_TRUE(window.select("组合框1", 1));  // 重启
    ASSERT_TRUE(window.type("编辑框2", "1"));
    ASSERT_TRUE(window.select("组合框2", 2));  // 秒后
    ASSERT_TRUE(window.click("按钮1"));

    program.advance(2999);
    EXPECT_EQ(mock.calls(managerPath), Calls{});

    program.advance(1);
    EXPECT_EQ(mock.calls(managerPath), (Calls{"CanReboot()", "RebootWithFlags(0)"}));

    // The schedule is over: nothing more is asked.
    program.advance(10000);
    EXPECT_EQ(mock.calls(managerPath), (Calls{"CanReboot()", "RebootWithFlags(0)"}));
    EXPECT_EQ(window.period("时钟2"), 0);
}

}  // namespace
}  // namespace lz::power::test

// Like the Qt program, this process has an application object while it asks.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return lz::power::test::runTestsOnPrivateSystemBus(argc, argv);
}
