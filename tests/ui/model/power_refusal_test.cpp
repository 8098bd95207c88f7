// A power action the system refuses is told to the user in a warning; one it
// accepts, or one whose answer is still to come, shows nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "gbk.h"
#include "ui/memory/memory_program.h"

namespace lz::test {
namespace {

using Done = std::function<void(PowerOutcome)>;

// The program with a power request that keeps what it is asked, to be
// answered when the test says.
struct HeldRequests {
    struct Held {
        int code;
        bool force;
        Done done;
    };
    std::vector<Held> held;
    ui::MemoryProgram program{makeDateTime(2013, 10, 24, 20, 45, 59),
                              [this](int code, bool force, Done done) {
                                  held.push_back({code, force, std::move(done)});
                              }};

    HeldRequests() { program.start(); }
    ui::MemoryWindow& main() { return *program.mainWindow(); }
    const std::vector<ui::ShownMessage>& messages() { return program.system().messages(); }

    // A countdown of 1 second with the action at `actionItem` fires at 3 s.
    void fire(int actionItem) {
        ASSERT_TRUE(main().select("组合框1", actionItem));
        ASSERT_TRUE(main().type("编辑框2", "1"));
        ASSERT_TRUE(main().select("组合框2", 2));  // 秒后
        ASSERT_TRUE(main().click("按钮1"));
        program.advance(3000);
        ASSERT_FALSE(held.empty());
    }
};

ui::ShownMessage warning(const std::string& text) { return {gbk(text), 48, gbk("警告")}; }

TEST(PowerRefusal, EachRefusedActionIsNamedInAWarningWithTheSystemsReason) {
    const char* const actions[] = {"关机", "重启", "注销", "休眠", "冬眠"};
    // The reasons the Linux layer passes on for each way of refusing.
    struct Path {
        const char* what;
        const char* reason;  // UTF-8; empty when the system said nothing more
    };
    const Path paths[] = {
        {"the permission question answered other than yes", ""},
        {"an AccessDenied reply", "Access denied"},
        {"no logind on the bus", "The name org.freedesktop.login1 was not provided by any .service files"},
        {"no system bus at all", "Not connected to D-Bus server"},
        {"no reply in time", "Did not receive a reply."},
        {"a reason in Chinese", "需要身份验证"},
    };
    for (int item = 0; item < 5; ++item) {
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(actions[item]) + ", " + path.what);
            HeldRequests p;
            p.fire(item);
            ASSERT_EQ(p.held.size(), 1u);
            EXPECT_EQ(p.held[0].code, item + 1);
            EXPECT_TRUE(p.held[0].force);
            EXPECT_TRUE(p.messages().empty());

            p.held[0].done({false, gbk(path.reason)});

            const std::string reason = *path.reason ? std::string("\r\n") + path.reason : "";
            EXPECT_EQ(p.messages(), (std::vector<ui::ShownMessage>{
                                        warning("系统拒绝了" + std::string(actions[item]) + "请求。" + reason)}));
        }
    }
}

TEST(PowerRefusal, AnAcceptedActionShowsNothing) {
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        HeldRequests p;
        p.fire(item);
        p.held[0].done({true, {}});
        EXPECT_TRUE(p.messages().empty());
    }
}

// The schedule ends when it fires, as it always did; the warning comes only
// when the answer does, however late, and a later schedule runs meanwhile.
TEST(PowerRefusal, TheScheduleEndsAtOnceAndTheWarningComesWithTheAnswer) {
    HeldRequests p;
    p.fire(3);  // 休眠
    EXPECT_EQ(p.main().period("时钟2"), 0);
    EXPECT_EQ(p.main().text("编辑框1"), gbk("剩余时间:0小时0分0秒"));
    EXPECT_EQ(p.main().text("按钮1"), gbk("停止定时器(&D)"));

    ASSERT_TRUE(p.main().click("按钮1"));  // starts again
    p.program.advance(1000);
    EXPECT_TRUE(p.messages().empty());

    p.held[0].done({false, {}});
    EXPECT_EQ(p.messages(), (std::vector<ui::ShownMessage>{warning("系统拒绝了休眠请求。")}));
    EXPECT_EQ(p.main().period("时钟2"), 1000);
}

// A system that answers at once does so inside the firing tick: the timer has
// already stopped, so it cannot fire again while the warning is up.
TEST(PowerRefusal, AnAnswerAtOnceFindsTheTimerStopped) {
    std::vector<int> periodsSeen;
    ui::MemoryProgram* running = nullptr;
    ui::MemoryProgram program(makeDateTime(2013, 10, 24, 20, 45, 59),
                              [&](int, bool, Done done) {
                                  periodsSeen.push_back(running->mainWindow()->period("时钟2"));
                                  done({false, {}});
                              });
    running = &program;
    program.start();
    ui::MemoryWindow& w = *program.mainWindow();
    ASSERT_TRUE(w.type("编辑框2", "1"));
    ASSERT_TRUE(w.select("组合框2", 2));
    ASSERT_TRUE(w.click("按钮1"));
    program.advance(10000);

    EXPECT_EQ(periodsSeen, std::vector<int>{0});
    EXPECT_EQ(program.system().messages(), (std::vector<ui::ShownMessage>{warning("系统拒绝了关机请求。")}));
}

}  // namespace
}  // namespace lz::test
