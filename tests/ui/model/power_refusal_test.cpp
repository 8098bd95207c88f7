// A power action the system refuses is told to the user in a warning, with its
// reason; one it accepts shows nothing; one it has not answered yet is told as
// such.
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

// Each refusal names the action and says why in words a user knows; the
// system's own words come only where no reason of ours fits, and after ours.
TEST(PowerRefusal, EachRefusedActionIsNamedInAWarningWithItsReason) {
    const char* const actions[] = {"关机", "重启", "注销", "休眠", "冬眠"};
    struct Path {
        const char* what;
        PowerOutcome outcome;
        const char* reason;  // UTF-8; the line after the refusal, empty for none
    };
    const Path paths[] = {
        {"no permission", PowerOutcome::refusalFor(PowerRefusal::noPermission),
         "没有执行此操作的权限。"},
        {"no login manager", PowerOutcome::refusalFor(PowerRefusal::noLoginManager),
         "系统中没有可用的登录管理器。"},
        {"no system bus", PowerOutcome::refusalFor(PowerRefusal::noSystemBus),
         "无法连接到系统总线。"},
        {"no session to end", PowerOutcome::refusalFor(PowerRefusal::noSession),
         "没有可以注销的登录会话。"},
        {"something in the way", PowerOutcome::refusalFor(PowerRefusal::inTheWay),
         "有程序或其他操作阻止了此请求。"},
        {"not supported", PowerOutcome::refusalFor(PowerRefusal::notSupported),
         "此电脑不支持该操作。"},
        {"not sent", PowerOutcome::refusalFor(PowerRefusal::notSent), "程序无法发出此请求。"},
        {"unanswered", PowerOutcome::refusalFor(PowerRefusal::unanswered),
         "系统没有答复，请求没有发出。"},
        {"no class, no words", PowerOutcome::refusalFor(PowerRefusal::unexplained), ""},
        {"no class, the system's words",
         PowerOutcome::refusalFor(PowerRefusal::unexplained, gbk("Computer says no")),
         "Computer says no"},
        {"no class, the system's words in Chinese",
         PowerOutcome::refusalFor(PowerRefusal::unexplained, gbk("需要身份验证")), "需要身份验证"},
        // A class of ours says it better than the system's words.
        {"a class and words",
         PowerOutcome::refusalFor(PowerRefusal::noPermission, gbk("Access denied")),
         "没有执行此操作的权限。"},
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

            p.held[0].done(path.outcome);

            const std::string reason = *path.reason ? std::string("\r\n") + path.reason : "";
            EXPECT_EQ(p.messages(),
                      (std::vector<ui::ShownMessage>{
                          warning("系统拒绝了" + std::string(actions[item]) + "请求。" + reason)}));
        }
    }
}

TEST(PowerRefusal, AnAcceptedActionShowsNothing) {
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        HeldRequests p;
        p.fire(item);
        p.held[0].done(PowerOutcome::acceptance());
        EXPECT_TRUE(p.messages().empty());
    }
}

// No answer yet is not a refusal: the user hears that the request may still be
// carried out; a refusal that comes later is told then, an acceptance is not.
TEST(PowerRefusal, NoAnswerYetIsToldAsSuchAndALateRefusalAfterIt) {
    const char* const actions[] = {"关机", "重启", "注销", "休眠", "冬眠"};
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(actions[item]);
        const ui::ShownMessage notYet =
            warning("系统尚未答复" + std::string(actions[item]) + "请求，该请求仍可能被执行。");
        {
            HeldRequests p;
            p.fire(item);
            p.held[0].done(PowerOutcome::noAnswerYet());
            EXPECT_EQ(p.messages(), std::vector<ui::ShownMessage>{notYet});
            p.held[0].done(PowerOutcome::acceptance());
            EXPECT_EQ(p.messages(), std::vector<ui::ShownMessage>{notYet});
        }
        {
            HeldRequests p;
            p.fire(item);
            p.held[0].done(PowerOutcome::noAnswerYet());
            p.held[0].done(PowerOutcome::refusalFor(PowerRefusal::noPermission));
            EXPECT_EQ(p.messages(), (std::vector<ui::ShownMessage>{
                                        notYet, warning("系统拒绝了" + std::string(actions[item]) +
                                                        "请求。\r\n没有执行此操作的权限。")}));
        }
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

    p.held[0].done(PowerOutcome::refusalFor(PowerRefusal::unexplained));
    EXPECT_EQ(p.messages(), (std::vector<ui::ShownMessage>{warning("系统拒绝了休眠请求。")}));
    EXPECT_EQ(p.main().period("时钟2"), 1000);
}

// A system that answers at once does so inside the firing tick: the timer has
// already stopped, so it cannot fire again while the warning is up.
TEST(PowerRefusal, AnAnswerAtOnceFindsTheTimerStopped) {
    std::vector<int> periodsSeen;
    ui::MemoryProgram* running = nullptr;
    ui::MemoryProgram program(makeDateTime(2013, 10, 24, 20, 45, 59), [&](int, bool, Done done) {
        periodsSeen.push_back(running->mainWindow()->period("时钟2"));
        done(PowerOutcome::refusalFor(PowerRefusal::unexplained));
    });
    running = &program;
    program.start();
    ui::MemoryWindow& w = *program.mainWindow();
    ASSERT_TRUE(w.type("编辑框2", "1"));
    ASSERT_TRUE(w.select("组合框2", 2));
    ASSERT_TRUE(w.click("按钮1"));
    program.advance(10000);

    EXPECT_EQ(periodsSeen, std::vector<int>{0});
    EXPECT_EQ(program.system().messages(),
              (std::vector<ui::ShownMessage>{warning("系统拒绝了关机请求。")}));
}

}  // namespace
}  // namespace lz::test
