// The modal about window beside the main window, and the two exits.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>

#include "qt_program.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

// As the user does: the window is made the active one (clicked), then Esc.
void closeWithEscape(QtWindow& window) {
    window.widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.widget()));
    QTest::keyClick(&window.widget(), Qt::Key_Escape);
}

TEST(AboutWindow, OpensModalOwnedByTheHiddenOwnerAndDisablesTheMainWindow) {
    QtProgram p;
    bool checked = false;
    whenAboutOpens(p, [&](QtWindow& window) {
        QtWindow* about = &window;
        EXPECT_TRUE(about->isVisible());
        EXPECT_EQ(about->widget().parentWidget(), &p.system().hiddenOwner());
        // Modal to the hidden owner: the main window is disabled by the
        // program, and the tray icon goes on taking clicks.
        EXPECT_EQ(about->widget().windowModality(), Qt::WindowModal);
        EXPECT_FALSE(about->widget().windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(p.main().widget().isEnabled());
        EXPECT_FALSE(p.system().hiddenOwner().isVisible());
        checked = true;
        closeWithEscape(*about);
    });
    clickButton(p, "按钮5");  // returns once the about window has gone
    EXPECT_TRUE(checked);
    EXPECT_EQ(p.about(), nullptr);
    EXPECT_TRUE(p.main().widget().isEnabled());
}

TEST(AboutWindow, OpeningItAgainGivesNoSecondWindow) {
    QtProgram p;
    whenAboutOpens(p, [&](QtWindow& window) {
        QtWindow* first = &window;
        p.system().loadWindow(aboutWindowTemplate(), true);  // returns at once
        chooseFromTray(p, "关于");
        EXPECT_EQ(p.about(), first);
        EXPECT_EQ(p.system().liveWindows().size(), 2u);
        closeWithEscape(*first);
    });
    clickButton(p, "按钮5");
    EXPECT_EQ(p.about(), nullptr);
}

TEST(AboutWindow, MainWindowGetsItsRecordedEnabledStateBack) {
    QtProgram p;
    p.main().setWindowEnabled(false);
    whenAboutOpens(p, [](QtWindow& about) { closeWithEscape(about); });
    p.system().loadWindow(aboutWindowTemplate(), true);
    EXPECT_FALSE(p.main().widget().isEnabled()) << "it was disabled before";
}

// While the about window is open the main window is disabled, and a close of
// it (its close box, a close sent from outside) does nothing at all; once the
// about window has gone, the same close hides it to the tray again.
TEST(AboutWindow, TheDisabledMainWindowIgnoresEveryClose) {
    QtProgram p;
    whenAboutOpens(p, [&](QtWindow& about) {
        ASSERT_FALSE(p.main().widget().isEnabled());
        p.main().widget().close();
        EXPECT_EQ(p.events().count("", Event::CanClose), 0);
        EXPECT_TRUE(p.messages().empty());
        EXPECT_TRUE(p.main().isVisible());
        EXPECT_EQ(p.main().trayIcon(), nullptr);
        closeWithEscape(about);
    });
    clickButton(p, "按钮5");
    ASSERT_TRUE(p.main().widget().isEnabled());
    const int closesBefore = p.events().count("", Event::CanClose);  // the about window's
    p.main().widget().close();
    EXPECT_EQ(p.events().count("", Event::CanClose), closesBefore + 1);
    EXPECT_EQ(p.messages().size(), 1u);
    EXPECT_FALSE(p.main().isVisible());
}

TEST(AboutWindow, OpensWhileTheMainWindowIsHiddenInTheTray) {
    QtProgram p;
    p.main().widget().close();
    ASSERT_FALSE(p.main().isVisible());
    whenAboutOpens(p, [&](QtWindow& about) {
        EXPECT_TRUE(about.isVisible());
        EXPECT_FALSE(p.main().isVisible());
        closeWithEscape(about);
    });
    chooseFromTray(p, "关于");
    EXPECT_FALSE(p.main().isVisible());
}

TEST(Exit, ExitButtonEndsTheProgramWithCodeZeroAndNoNotice) {
    QtProgram p;
    const int code = runUntilExit([&] {
        p.mainControl<QComboBox>("组合框2")->setCurrentIndex(2);
        clickButton(p, "按钮1");
        ASSERT_EQ(p.main().period("时钟2"), 1000);
        clickButton(p, "按钮2");
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(p.system().window(kMainWindowName), nullptr);
    EXPECT_TRUE(p.messages().empty());
    EXPECT_TRUE(p.powerCalls().empty()) << "the countdown ends without its action";
}

TEST(Exit, TrayExitRemovesTheIconAndEndsWithCodeZero) {
    QtProgram p;
    const int code = runUntilExit([&] {
        p.main().widget().close();
        QPointer<QSystemTrayIcon> tray = p.main().trayIcon();
        ASSERT_TRUE(tray && tray->isVisible());
        chooseFromTray(p, "退出");
        EXPECT_TRUE(!tray || !tray->isVisible());
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(p.messages().size(), 1u) << "only the notice of the close";
}

// The main window goes at once; the about window stays, and the program ends
// when it closes.
TEST(Exit, TrayExitWhileTheAboutWindowIsOpenEndsWhenItCloses) {
    QtProgram p;
    bool mainWentFirst = false;
    const int code = runUntilExit([&] {
        p.main().widget().close();
        whenAboutOpens(p, [&](QtWindow& about) {
            QPointer<QSystemTrayIcon> tray = p.main().trayIcon();
            chooseFromTray(p, "退出");
            mainWentFirst = p.system().window(kMainWindowName) == nullptr &&
                            (!tray || !tray->isVisible()) && about.isVisible();
            closeWithEscape(about);
        });
        chooseFromTray(p, "关于");
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(mainWentFirst);
}

}  // namespace
}  // namespace lz::ui::qt::test
