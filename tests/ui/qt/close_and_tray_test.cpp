// Closing the main window hides it in the tray; the tray icon's clicks and
// menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>

#include "qt_program.h"
#include "ui/qt/ticking_box.h"
#include "ui/model/main_window_template.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

// The whole notice, line break included, that a close shows when the desktop has a tray. Without a
// tray the program shows another text, which that test spells out itself.
const QString kNotice = QString::fromUtf8("程序将会缩小到托盘\n要退出请在托盘图标处右键选择");

// The window has to be active first, since setFocus on a widget of an inactive window takes effect
// only once the window is activated. The key is then sent to the edit box itself, so an event
// filter on that box sees it before the box does. A failed ASSERT here leaves only this helper,
// and the calling test runs on.
void pressEscape(QtProgram& p) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.main().widget()));
    auto* box = p.mainControl<QLineEdit>("编辑框2");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
}

// Stands for a control that uses every key itself, as the browser view does.
class SwallowKeys final : public QObject {
public:
    // Returning true ends the delivery, so the box never gets the key. Other event types pass,
    // among them the ShortcutOverride that Qt sends ahead of a key press.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
};

TEST(CloseAndTray, NoTrayIconRightAfterStartUp) {
    QtProgram p;
    EXPECT_EQ(p.main().trayIcon(), nullptr);
}

TEST(CloseAndTray, EscapeShowsTheNoticePutsTheIconInTheTrayAndHides) {
    QtProgram p;
    bool visibleDuringNotice = false;
    bool noticeIsModal = false;
    // Both flags have to be taken while the box is open: once pressEscape returns, the notice has
    // gone and the window is hidden, so the order of notice first and hiding second could no
    // longer be seen.
    p.whileMessageShown = [&](QMessageBox& box) {
        visibleDuringNotice = p.main().widget().isVisible();
        noticeIsModal = QApplication::activeModalWidget() == &box;
    };
    pressEscape(p);

    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].title, QString::fromUtf8("信息："));
    EXPECT_EQ(p.messages()[0].text, kNotice);
    EXPECT_EQ(p.messages()[0].icon, QMessageBox::Information);
    EXPECT_TRUE(visibleDuringNotice);
    EXPECT_TRUE(noticeIsModal);

    ASSERT_NE(p.main().trayIcon(), nullptr);
    EXPECT_EQ(p.main().trayIcon()->toolTip(), QString::fromUtf8("关机代理"));
    EXPECT_FALSE(p.main().trayIcon()->icon().isNull());
    EXPECT_FALSE(p.main().isVisible());
    EXPECT_FALSE(p.main().widget().isVisible());
}

// Esc on an open drop-down list closes the list and nothing else; the next Esc
// asks the window to close.
TEST(CloseAndTray, EscapeOnAnOpenListClosesOnlyTheList) {
    QtProgram p;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.main().widget()));
    auto* list = p.mainControl<QComboBox>("组合框1");
    list->showPopup();
    // The list lives in a top-level popup of its own, so its visibility is read from the view's
    // window and not from the combo box.
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(p.messages().empty());
    EXPECT_TRUE(p.main().isVisible());

    // With the popup closed, the key now goes to the combo box in the main window, and from there
    // it counts as a request to close.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(p.messages().size(), 1u);
    EXPECT_FALSE(p.main().isVisible());
}

TEST(CloseAndTray, EscapeClosesAlsoFromAControlThatTakesEveryKey) {
    QtProgram p;
    // Declared after the program, so it is destroyed first; Qt drops a destroyed filter from the
    // objects it was installed on. It sits on 编辑框2 because that is the box pressEscape types into.
    SwallowKeys swallow;
    p.mainControl<QLineEdit>("编辑框2")->installEventFilter(&swallow);
    pressEscape(p);
    EXPECT_EQ(p.messages().size(), 1u);
    EXPECT_FALSE(p.main().isVisible());
}

TEST(CloseAndTray, WithoutATrayCloseMinimisesToTheTaskbar) {
    QtProgram p;
    // Set after start-up and still expected to count, so the answer must be asked for at the close
    // and not remembered from the start.
    p.trayPresent = false;
    p.main().widget().close();
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].text,
              u"当前桌面没有系统托盘，程序将会最小化到任务栏\n要退出请点击“直接退出软件”按钮");
    EXPECT_EQ(p.messages()[0].icon, QMessageBox::Information);
    // Qt counts a minimised window as visible, so only the window state tells this case from a
    // normal window.
    EXPECT_TRUE(p.main().widget().isVisible());
    EXPECT_TRUE(p.main().widget().windowState() & Qt::WindowMinimized);
    EXPECT_EQ(p.main().trayIcon(), nullptr);
    EXPECT_EQ(p.system().liveWindows().size(), 1u);
}

// The close box, Alt+F4 and a close sent from outside all arrive as a close
// of the top-level window.
TEST(CloseAndTray, EveryCloseShowsTheNoticeAndKeepsOneIcon) {
    QtProgram p;
    p.main().widget().close();
    // A QPointer turns null if the icon is deleted. Were the second close to replace the icon, the
    // comparison below would fail, even if the new one took the same address.
    QPointer<QSystemTrayIcon> first = p.main().trayIcon();
    ASSERT_TRUE(first);
    p.main().setVisible(true);
    p.main().widget().close();
    EXPECT_EQ(p.messages().size(), 2u);
    EXPECT_EQ(p.main().trayIcon(), first.data());
    EXPECT_FALSE(p.main().isVisible());
}

// While the window hides in the tray the clock and the countdown go on
// writing their boxes: each write reads back at once, and the box shows the
// latest when the window comes back.
TEST(CloseAndTray, TextsWrittenWhileHiddenReadBackAndShowOnReturn) {
    QtProgram p;
    p.main().setText("编辑框1", "1");
    p.main().widget().close();
    ASSERT_FALSE(p.main().isVisible());
    for (const char* text : {"2", "3"}) {
        p.main().setText("编辑框1", text);
        EXPECT_EQ(p.main().text("编辑框1"), Text(text));
    }
    ASSERT_TRUE(elapseTimer(p.main(), "时钟1"));
    // Read before the window is shown again, so the box is later compared with what was written
    // while it was hidden.
    const Text clock = p.main().text("编辑框6");
    p.main().setVisible(true);
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"3");
    // The box shows a QString while the window's text is held as GBK bytes, so the shown text is
    // converted before the two are compared.
    EXPECT_EQ(toGbk(p.mainControl<TickingBox>("编辑框6")->shownText()), clock);
    p.main().setText("编辑框1", "4");
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"4")
        << "shown, a write goes straight in";
}

TEST(CloseAndTray, DoubleClickBringsTheWindowBackSingleClickDoesNothing) {
    QtProgram p;
    pressEscape(p);
    QSystemTrayIcon* tray = p.main().trayIcon();
    ASSERT_NE(tray, nullptr);
    emit tray->activated(QSystemTrayIcon::Trigger);
    emit tray->activated(QSystemTrayIcon::MiddleClick);
    EXPECT_FALSE(p.main().isVisible());
    // The one event is the single click's: Trigger raises Event::Tray, though nothing visible
    // follows from it. The double click comes after this count.
    EXPECT_EQ(p.events().count("", Event::Tray), 1) << "the middle button raises nothing";
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(p.main().isVisible());
    EXPECT_EQ(p.main().trayIcon(), tray) << "the icon stays";
}

TEST(CloseAndTray, WindowMinimisedWhenClosedComesBackMinimised) {
    QtProgram p;
    p.main().widget().setWindowState(Qt::WindowMinimized);
    p.main().widget().close();
    ASSERT_FALSE(p.main().isVisible());
    emit p.main().trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(p.main().isVisible());
    EXPECT_TRUE(p.main().widget().windowState() & Qt::WindowMinimized);
}

TEST(CloseAndTray, ContextClickPopsTheMenuToTheLeftOfTheCursor) {
    QtProgram p;
    pressEscape(p);
    QCursor::setPos(600, 500);
    // Read back instead of assuming 600, 500, since the platform may not put the pointer exactly
    // where it was asked to.
    const QPoint cursor = QCursor::pos();
    emit p.main().trayIcon()->activated(QSystemTrayIcon::Context);

    QMenu* menu = p.system().trayMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The icon has no menu of its own, so the one shown was popped up by the program in answer to
    // the Context activation.
    EXPECT_EQ(p.main().trayIcon()->contextMenu(), nullptr);
    // QRect::right() is left + width - 1, hence the + 1 for the true edge. With the cursor at 600,
    // 500 the menu ends at x = 595 and starts at y = 495.
    EXPECT_EQ(menu->geometry().right() + 1, cursor.x() - 5);
    EXPECT_EQ(menu->geometry().top(), cursor.y() - 5);

    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), u"退出(&X)");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), u"关于(&A)");
    menu->close();
}

// A chosen item raises its event only after the menu has closed; 退出 then
// ends the program.
TEST(CloseAndTray, ChosenItemArrivesAfterTheMenuClosed) {
    QtProgram p;
    bool closedBeforeTheEvent = false;
    const int code = runUntilExit([&] {
        // Popped up directly, without a close first, so neither the notice nor a tray icon plays a
        // part here.
        p.system().popUpTrayMenu(p.main(), kTrayMenu);
        QMenu* menu = p.system().trayMenu();
        ASSERT_NE(menu, nullptr);
        QAction* exit = menu->actions()[0];
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exit).center());
        // Taken straight after the click, before control returns to the event loop: the menu is
        // already hidden and the event not yet raised. The count of 1 after the exit shows that it
        // arrived later.
        closedBeforeTheEvent = !menu->isVisible() && p.events().count("退出", Event::Selected) == 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(closedBeforeTheEvent);
    EXPECT_EQ(p.events().count("退出", Event::Selected), 1);
}

TEST(CloseAndTray, TickingTheFlashOptionWarnsAndStaysTicked) {
    QtProgram p;
    auto* option = p.mainControl<QCheckBox>("选择框2");
    QTest::mouseClick(option, Qt::LeftButton);
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].title, u"警告");
    EXPECT_EQ(p.messages()[0].text, u"您的系统不支持，此项功能未完成");
    EXPECT_EQ(p.messages()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(option->isChecked());
    // The second click unticks the option. The count stays at 1, so only ticking warns.
    QTest::mouseClick(option, Qt::LeftButton);
    EXPECT_EQ(p.messages().size(), 1u);
    EXPECT_FALSE(option->isChecked());
}

}  // namespace
}  // namespace lz::ui::qt::test
