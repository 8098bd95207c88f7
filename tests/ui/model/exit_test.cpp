#include <gtest/gtest.h>

#include "program_session.h"

namespace lz::test {
namespace {

TEST_F(ProgramTest, ExitButtonEndsTheProgramWithoutNotice) {
    ASSERT_TRUE(main().click("按钮2"));
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_FALSE(windows().running());
    EXPECT_EQ(windows().exitCode(), 0);
    EXPECT_TRUE(windows().messages().empty());
}

// A countdown of one second fires three seconds after the start click; an exit
// in between ends it without its action.
TEST_F(ProgramTest, RunningCountdownEndsWithTheProgram) {
    for (bool exitFirst : {false, true}) {
        ui::MemoryProgram p(makeDateTime(2013, 10, 24, 20, 45, 59));
        p.start();
        ui::MemoryWindow& w = *p.mainWindow();
        ASSERT_TRUE(w.select("组合框2", 2));  // 秒后
        ASSERT_TRUE(w.click("按钮1"));
        p.advance(1500);
        ASSERT_EQ(w.text("编辑框1"), gbk("剩余时间:0小时0分1秒"));
        if (exitFirst) {
            ASSERT_TRUE(w.click("按钮2"));
        }
        p.advance(10000);
        if (exitFirst) {
            EXPECT_TRUE(p.powerRequests().empty());
            EXPECT_EQ(w.period("时钟2"), 0);
        } else {
            EXPECT_EQ(p.powerRequests(), (std::vector<ui::RecordedPowerRequest>{{1, true}}));
        }
    }
}

TEST_F(ProgramTest, TrayExitRemovesTheIconAndEndsWithoutNotice) {
    closeToTray();
    ASSERT_EQ(windows().messages().size(), 1u);  // the close notice
    ASSERT_TRUE(windows().hasTrayIcon());

    ASSERT_TRUE(chooseFromTray("退出"));

    EXPECT_FALSE(windows().hasTrayIcon());
    EXPECT_EQ(windows().messages().size(), 1u);
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_EQ(windows().exitCode(), 0);
}

TEST_F(ProgramTest, TrayExitWhileAboutIsOpenEndsWhenAboutCloses) {
    closeToTray();
    ASSERT_TRUE(chooseFromTray("关于"));
    ASSERT_TRUE(chooseFromTray("退出"));

    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_FALSE(windows().hasTrayIcon());
    ASSERT_NE(program.aboutWindow(), nullptr);
    EXPECT_TRUE(windows().running());
    program.advance(5000);  // nothing left to end it on its own
    EXPECT_TRUE(windows().running());

    EXPECT_TRUE(about().requestClose());
    EXPECT_FALSE(windows().running());
    EXPECT_EQ(windows().exitCode(), 0);
}

// The menu entries act only through a popup that is open.
TEST_F(ProgramTest, TrayMenuChoicesNeedAnOpenPopup) {
    closeToTray();
    EXPECT_FALSE(main().choose("退出"));
    ASSERT_TRUE(main().trayEvent(3));
    EXPECT_FALSE(main().choose("分隔线"));
    main().dismissMenu();
    EXPECT_FALSE(main().choose("退出"));
    EXPECT_TRUE(windows().running());
}

}  // namespace
}  // namespace lz::test
