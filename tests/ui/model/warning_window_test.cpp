// The program's own warning window, where the desktop's notifications offer no
// buttons: what it shows, its count, and its 取消 and 推迟10分钟.
#include <gtest/gtest.h>

#include "program_session.h"
#include "ui/model/warning_window_template.h"

namespace lz::test {
namespace {

class WarningWindow : public ProgramTest {
protected:
    WarningWindow() { windows().setNotificationButtons(false); }

    // A countdown of `seconds` started at 20:45:59.
    void startCountdown(const char* seconds) {
        ASSERT_TRUE(main().type("编辑框2", seconds));
        ASSERT_TRUE(main().select("组合框2", 2));  // 秒后
        ASSERT_TRUE(main().click("按钮1"));
    }
    ui::MemoryWindow* warning() { return windows().window(ui::kWarningWindowName); }
};

TEST_F(WarningWindow, NamesTheActionAtItsMomentAndCountsTheSecondsDown) {
    startCountdown("30");
    ASSERT_NE(warning(), nullptr);
    ui::MemoryWindow& w = *warning();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isOwned());  // no taskbar button of its own
    EXPECT_TRUE(w.windowTemplate().onTopWithoutFocus);
    EXPECT_EQ(windows().activeWindow(), &main());  // the focus stays where it was
    EXPECT_EQ(w.windowTemplate().title, gbk("岚舟"));
    EXPECT_EQ(w.text("标签1"), gbk("将于 20:46:29 关机"));
    EXPECT_EQ(w.text("标签2"), gbk("30秒后执行"));
    EXPECT_EQ(w.text("按钮1"), gbk("取消"));
    EXPECT_EQ(w.text("按钮2"), gbk("推迟10分钟"));
    program.advance(1000);
    EXPECT_EQ(w.text("标签2"), gbk("29秒后执行"));
    // Nothing shown as a notification.
    EXPECT_EQ(windows().shownWarning("时钟2"), nullptr);
    EXPECT_TRUE(windows().warningLog().empty());
}

// The 10 s warning replaces the 60 s one in the same window, and the count
// starts again from what the schedule says.
TEST_F(WarningWindow, TheTenSecondWarningRefreshesTheSameWindow) {
    startCountdown("90");
    program.advance(31000);
    ui::MemoryWindow* first = warning();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text("标签1"), gbk("将于 20:47:29 关机"));
    EXPECT_EQ(first->text("标签2"), gbk("59秒后执行"));
    program.advance(50000);
    ASSERT_EQ(warning(), first);
    EXPECT_EQ(first->text("标签1"), gbk("将于 20:47:29 关机"));
    EXPECT_EQ(first->text("标签2"), gbk("9秒后执行"));
    program.advance(20000);
    EXPECT_EQ(first->text("标签2"), gbk("0秒后执行"));  // never below 0
}

TEST_F(WarningWindow, PostponeMovesTheMomentTenMinutesAndTheWindowComesAgain) {
    startCountdown("30");
    program.advance(5000);
    ASSERT_TRUE(warning()->click("按钮2"));
    EXPECT_EQ(warning(), nullptr);
    EXPECT_EQ(statusOf(*this, Schedule::Countdown).moment, makeDateTime(2013, 10, 24, 20, 56, 29));
    program.advance(1000);
    EXPECT_EQ(main().text("编辑框1"), gbk("剩余时间:0小时10分25秒"));
    program.advance(565000);  // 571 s: 60 s left
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(warning()->text("标签1"), gbk("将于 20:56:29 关机"));
    // Twice: ten minutes more.
    ASSERT_TRUE(warning()->click("按钮2"));
    EXPECT_EQ(statusOf(*this, Schedule::Countdown).moment, makeDateTime(2013, 10, 24, 21, 6, 29));
    program.advance(1232000 - 571000 - 1);
    EXPECT_TRUE(program.powerRequests().empty());
    program.advance(1);
    EXPECT_EQ(program.powerRequests().size(), 1u);
    EXPECT_EQ(warning(), nullptr);  // closed when the schedule acted
}

TEST_F(WarningWindow, CancelStopsTheScheduleAsAStopClickDoes) {
    startCountdown("30");
    ASSERT_TRUE(warning()->click("按钮1"));
    EXPECT_EQ(warning(), nullptr);
    EXPECT_EQ(main().period("时钟2"), 0);
    EXPECT_EQ(main().text("编辑框1"), gbk("定时器已停止"));
    EXPECT_EQ(main().text("按钮1"), gbk("启动定时器(&E)"));
    program.advance(60000);
    EXPECT_TRUE(program.powerRequests().empty());
}

TEST_F(WarningWindow, ClosesWhenTheScheduleStopsOrTheProgramEnds) {
    startCountdown("30");
    ASSERT_TRUE(main().click("按钮1"));
    EXPECT_EQ(warning(), nullptr);
    ASSERT_TRUE(main().click("按钮1"));
    ASSERT_NE(warning(), nullptr);
    ASSERT_TRUE(main().click("按钮2"));
    program.advance(0);
    EXPECT_EQ(warning(), nullptr);
    EXPECT_FALSE(windows().running());
    EXPECT_EQ(windows().exitCode(), 0);
}

// Its close box is 知道了: the schedule runs on and warns again at 10 s.
TEST_F(WarningWindow, ClosedByTheUserItComesBackAtTenSeconds) {
    startCountdown("30");
    ASSERT_TRUE(warning()->requestClose());
    EXPECT_EQ(warning(), nullptr);
    EXPECT_NE(main().period("时钟2"), 0);
    program.advance(21000);
    ASSERT_NE(warning(), nullptr);
    EXPECT_EQ(warning()->text("标签2"), gbk("9秒后执行"));
    program.advance(11000);
    EXPECT_EQ(program.powerRequests().size(), 1u);
}

// Both schedules at once: a window for each, each answering for its own.
TEST_F(WarningWindow, EachScheduleHasItsOwnWindow) {
    ASSERT_TRUE(main().click("单选框2"));
    ASSERT_TRUE(main().type("编辑框3", "8"));
    ASSERT_TRUE(main().select("组合框3", 1));  // 下午
    ASSERT_TRUE(main().type("编辑框4", "46"));
    ASSERT_TRUE(main().click("按钮1"));  // 20:46, 1 s from now
    ASSERT_TRUE(main().click("单选框1"));
    startCountdown("30");
    std::vector<ui::MemoryWindow*> shown;
    for (ui::RegisteredWindow* w : windows().liveWindows()) {
        if (w->windowTemplate().name == ui::kWarningWindowName)
            shown.push_back(static_cast<ui::MemoryWindow*>(w));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->text("标签1"), gbk("将于 20:46:00 关机"));
    EXPECT_EQ(shown[1]->text("标签1"), gbk("将于 20:46:29 关机"));
    ASSERT_TRUE(shown[0]->click("按钮1"));  // 取消 the at-time schedule
    EXPECT_EQ(main().period("时钟3"), 0);
    EXPECT_NE(main().period("时钟2"), 0);
    EXPECT_EQ(warning(), shown[1]);
}

// A message box of the program's waits on the main window, never on the
// warning: while the tray notice is up the main window takes no input, the
// warning's 取消 still stops the schedule, and afterwards the main window
// takes input again.
TEST_F(WarningWindow, AMessageBoxLeavesTheWarningAnswerable) {
    windows().setTrayAvailable(true);
    startCountdown("30");
    ASSERT_NE(warning(), nullptr);
    bool seen = false;
    windows().whileMessageShown = [&](const ui::ShownMessage&) {
        if (seen) return;
        seen = true;
        EXPECT_FALSE(main().windowEnabled());
        ASSERT_NE(warning(), nullptr);
        EXPECT_TRUE(warning()->windowEnabled());
        EXPECT_TRUE(warning()->click("按钮1"));  // 取消
        EXPECT_EQ(main().period("时钟2"), 0);
    };
    EXPECT_FALSE(main().requestClose());  // Esc: hides to the tray, tells so
    ASSERT_TRUE(seen) << "no message box came";
    EXPECT_TRUE(main().windowEnabled());
    EXPECT_EQ(warning(), nullptr);
    program.advance(31000);
    EXPECT_TRUE(program.powerRequests().empty());
}

// Minimised by the user (or by a window manager that offers it anyway), the
// warning window is back on the screen when the final warning comes.
TEST_F(WarningWindow, AMinimisedWarningComesBackAtTenSeconds) {
    startCountdown("30");
    ASSERT_NE(warning(), nullptr);
    EXPECT_FALSE(warning()->windowTemplate().minimiseButton);
    warning()->minimise();
    program.advance(19000);
    EXPECT_TRUE(warning()->isMinimised());
    program.advance(2000);
    EXPECT_FALSE(warning()->isMinimised());
    EXPECT_TRUE(warning()->isVisible());
    EXPECT_EQ(warning()->text("标签2"), gbk("9秒后执行"));
    EXPECT_EQ(windows().activeWindow(), &main());  // raised, not taking the focus
}

// Two warnings stand side by side: each its own place, the place of one that
// has gone taken by the next.
TEST_F(WarningWindow, TwoWarningsTakeTwoPlaces) {
    ASSERT_TRUE(main().click("单选框2"));
    ASSERT_TRUE(main().type("编辑框3", "8"));
    ASSERT_TRUE(main().select("组合框3", 1));  // 下午
    ASSERT_TRUE(main().type("编辑框4", "47"));
    ASSERT_TRUE(main().click("按钮1"));  // 20:47, 61 s from now
    ASSERT_TRUE(main().click("单选框1"));
    startCountdown("30");
    ui::MemoryWindow* countdown = warning();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->warningSlot(), 0);
    program.advance(2000);
    std::vector<ui::MemoryWindow*> shown;
    for (ui::RegisteredWindow* w : windows().liveWindows()) {
        if (w->windowTemplate().name == ui::kWarningWindowName)
            shown.push_back(static_cast<ui::MemoryWindow*>(w));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->warningSlot(), 0);
    EXPECT_EQ(shown[1]->warningSlot(), 1);
    ASSERT_TRUE(shown[0]->click("按钮1"));  // 取消 the countdown
    program.advance(0);
    ASSERT_TRUE(main().click("单选框1"));
    startCountdown("20");
    shown.clear();
    for (ui::RegisteredWindow* w : windows().liveWindows()) {
        if (w->windowTemplate().name == ui::kWarningWindowName)
            shown.push_back(static_cast<ui::MemoryWindow*>(w));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->warningSlot(), 0);  // the free place again
}

}  // namespace
}  // namespace lz::test
