#include <gtest/gtest.h>

#include "program_session.h"
#include "ui/model/menu_entries.h"
#include "ui/model/program_handlers.h"

namespace lz::test {
namespace {

ui::ShownMessage trayNotice() {
    return {gbk("程序将会缩小到托盘\r\n要退出请在托盘图标处右键选择"), 64, gbk("信息：")};
}

ui::ShownMessage noTrayNotice() {
    return {gbk("当前桌面没有系统托盘，程序将会最小化到任务栏\r\n要退出请点击“直接退出软件”按钮"),
            64, gbk("信息：")};
}

// Without a notification area an icon would be out of reach: every close and
// every session-end query minimises the window to its taskbar entry instead,
// and is still refused. A tray that comes later is used from the next close.
TEST_F(ProgramTest, WithoutATrayClosingMinimisesUntilATrayComes) {
    windows().setTrayAvailable(false);
    EXPECT_FALSE(main().requestClose());
    EXPECT_FALSE(windows().queryEndSession());
    // One notice for the close and one for the query: both take the same path.
    EXPECT_EQ(windows().messages(),
              (std::vector<ui::ShownMessage>{noTrayNotice(), noTrayNotice()}));
    EXPECT_TRUE(main().isVisible()) << "the taskbar entry stays";
    EXPECT_TRUE(main().isMinimised());
    EXPECT_FALSE(windows().hasTrayIcon());
    EXPECT_TRUE(windows().running());

    // Brings the window back from its taskbar entry, so that the next close starts from an
    // ordinary open window.
    main().setMinimised(false);
    windows().setTrayAvailable(true);
    EXPECT_FALSE(main().requestClose());
    EXPECT_EQ(windows().messages().back(), trayNotice());
    EXPECT_TRUE(windows().hasTrayIcon());
    EXPECT_FALSE(main().isVisible());
}

TEST_F(ProgramTest, FirstCloseShowsTheNoticeAndHidesInTheTray) {
    EXPECT_FALSE(main().requestClose());

    ASSERT_EQ(windows().messages().size(), 1u);
    EXPECT_EQ(windows().messages()[0], trayNotice());
    EXPECT_TRUE(windows().hasTrayIcon());
    EXPECT_EQ(windows().trayAddCount(), 1);
    EXPECT_EQ(windows().trayTip(), gbk("关机代理"));
    EXPECT_EQ(windows().trayIconName(), ui::kTrayIconResource);
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(windows().running());
}

// The icon's menu is offered before the icon is placed, for a panel that
// shows the menu itself: the same entries the right click pops up.
TEST_F(ProgramTest, TheTrayMenuIsOfferedBeforeTheIconWithThePopupsEntries) {
    EXPECT_FALSE(main().requestClose());
    std::vector<std::string> offered;
    for (const ui::MenuItemTemplate* entry : main().offeredTrayMenu())
        offered.push_back(entry->name);
    EXPECT_EQ(offered, (std::vector<std::string>{"退出", "分隔线", "关于"}));
    std::vector<std::string> popped;
    for (const ui::MenuItemTemplate* entry : ui::popupEntries(main().windowTemplate(), "托盘菜单"))
        popped.push_back(entry->name);
    EXPECT_EQ(offered, popped);
}

// A start asked to go to the tray goes there without the close notice, and the
// icon brings the window back; without a tray the window stays as it is.
TEST_F(ProgramTest, GoingToTheTrayOnRequestTellsNothing) {
    program.commands().keepInTray();
    EXPECT_TRUE(windows().messages().empty());
    EXPECT_TRUE(windows().hasTrayIcon());
    EXPECT_EQ(windows().trayTip(), gbk("关机代理"));
    EXPECT_FALSE(main().isVisible());
    ASSERT_TRUE(main().trayEvent(2));
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(windows().trayAddCount(), 1);

    ui::MemoryProgram bare(makeDateTime(2013, 10, 24, 20, 45, 59));
    bare.system().setTrayAvailable(false);
    bare.start();
    bare.commands().keepInTray();
    EXPECT_TRUE(bare.system().messages().empty());
    EXPECT_FALSE(bare.system().hasTrayIcon());
    EXPECT_TRUE(bare.mainWindow()->isVisible());
}

TEST_F(ProgramTest, EveryCloseShowsTheNoticeButNeverASecondIcon) {
    closeToTray();
    // The double click shows the window but leaves the icon in place, which is why the second
    // close has nothing to add and the count stays at 1.
    ASSERT_TRUE(main().trayEvent(2));
    ASSERT_TRUE(main().isVisible());
    EXPECT_FALSE(main().requestClose());

    EXPECT_EQ(windows().messages(), (std::vector<ui::ShownMessage>{trayNotice(), trayNotice()}));
    EXPECT_EQ(windows().trayAddCount(), 1);
    EXPECT_FALSE(main().isVisible());
}

TEST_F(ProgramTest, DoubleClickShowsTheWindowAsItWas) {
    for (bool minimised : {false, true}) {
        // A fresh program for each case, so the second does not inherit an icon or a notice from
        // the first.
        ui::MemoryProgram p(makeDateTime(2013, 10, 24, 20, 45, 59));
        p.start();
        ui::MemoryWindow& w = *p.mainWindow();
        w.setMinimised(minimised);
        w.requestClose();
        ASSERT_TRUE(w.trayEvent(2));
        EXPECT_TRUE(w.isVisible());
        // Hiding and showing must not restore a minimised window: it comes back minimised, though
        // active.
        EXPECT_EQ(w.isMinimised(), minimised);
        EXPECT_EQ(p.system().activeWindow(), &w);
        EXPECT_TRUE(p.system().hasTrayIcon());
    }
}

TEST_F(ProgramTest, OnlyTheDoubleClickOfTheClickSequenceActs) {
    closeToTray();
    ASSERT_TRUE(main().trayEvent(1));
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(windows().popUpCount(), 0);

    // The events around a double click: the single clicks before and after it must neither hide
    // the window again nor open the menu.
    for (int type : {1, 2, 1}) ASSERT_TRUE(main().trayEvent(type));
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(windows().popUpCount(), 0);
}

TEST_F(ProgramTest, RightClickPopsTheTrayMenu) {
    closeToTray();
    ASSERT_TRUE(main().trayEvent(3));
    EXPECT_EQ(windows().lastPoppedMenu(), "托盘菜单");
    EXPECT_EQ(main().openMenu(), "托盘菜单");
    EXPECT_FALSE(main().isVisible());
}

TEST_F(ProgramTest, NoTrayEventsBeforeTheFirstClose) {
    // There is no icon yet to receive the event, so it is refused and no menu opens.
    EXPECT_FALSE(main().trayEvent(3));
    EXPECT_EQ(windows().popUpCount(), 0);
}

TEST_F(ProgramTest, SessionEndIsRefusedAfterTheNotice) {
    EXPECT_FALSE(windows().queryEndSession());
    EXPECT_EQ(windows().messages(), (std::vector<ui::ShownMessage>{trayNotice()}));
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(windows().hasTrayIcon());

    EXPECT_FALSE(windows().queryEndSession());  // hidden already: again refused
    EXPECT_EQ(windows().messages().size(), 2u);
    // The second query shows its notice again but finds the icon already there.
    EXPECT_EQ(windows().trayAddCount(), 1);
    EXPECT_TRUE(windows().running());
}

TEST_F(ProgramTest, DoubleClickWhileAboutIsOpenShowsAStillDisabledMainWindow) {
    closeToTray();
    // Opens the about window while the main window is hidden; being modal, it disables the main
    // window.
    ASSERT_TRUE(chooseFromTray("关于"));
    ASSERT_TRUE(main().trayEvent(2));
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(main().windowEnabled());
    // Being visible is not enough: a disabled window refuses the click until the about window is
    // closed.
    EXPECT_FALSE(main().click("按钮1"));

    ASSERT_TRUE(about().requestClose());
    EXPECT_TRUE(main().windowEnabled());
    EXPECT_TRUE(main().click("按钮1"));
}

// The close box of the main window while the about window disables it: no
// notice, no tray, the window stays; the session's end is still refused.
TEST_F(ProgramTest, TheDisabledMainWindowIgnoresItsCloseBox) {
    ASSERT_TRUE(main().click("按钮5"));
    ASSERT_FALSE(main().windowEnabled());
    EXPECT_FALSE(main().requestClose());
    EXPECT_TRUE(windows().messages().empty());
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(windows().hasTrayIcon());
    // The query does not go through the close box, so a disabled window does not stop it from
    // being answered.
    EXPECT_FALSE(windows().queryEndSession());
}

}  // namespace
}  // namespace lz::test
