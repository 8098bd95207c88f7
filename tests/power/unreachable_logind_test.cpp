// The program's power requests where logind cannot be reached: the system bus
// has no logind (noLogind), or there is no system bus at all (noBus). Each
// refusal is told in Chinese, with no English sentence of the system's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "private_system_bus_environment.h"
#include "program_session.h"

#ifndef LANZHOU_SYSTEM_BUS_PLACE
#error "LANZHOU_SYSTEM_BUS_PLACE names the system bus of the test: noLogind or noBus"
#endif

namespace lz::power::test {
namespace {

using Place = PrivateSystemBusEnvironment::Place;
constexpr Place place = Place::LANZHOU_SYSTEM_BUS_PLACE;

TEST(UnreachableLogind, EachActionIsRefusedWithAReasonInChinese) {
    const char* const actions[] = {"关机", "重启", "注销", "休眠", "冬眠"};
    const std::string reason =
        place == Place::noLogind ? "系统中没有可用的登录管理器。" : "无法连接到系统总线。";
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(actions[item]);
        ProgramSession s;
        s.startInOneSecond(item);
        s.program.advance(3000);
        ASSERT_TRUE(s.outcomeArrives());
        EXPECT_TRUE(s.outcomes[0].refused());
        ASSERT_EQ(s.messages().size(), 1u);
        EXPECT_EQ(s.messages()[0],
                  warningOf("系统拒绝了" + std::string(actions[item]) + "请求。\r\n" + reason));
        EXPECT_TRUE(hasNoLatinLetter(s.messages()[0].text));
    }
}

}  // namespace
}  // namespace lz::power::test

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return lz::power::test::runTestsOnPrivateSystemBus(argc, argv, lz::power::test::place);
}
