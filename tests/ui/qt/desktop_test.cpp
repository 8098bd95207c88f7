// The program under a real window manager (openbox on Xvfb), with an XEmbed
// notification area (trayer) or with none. Run by ctest through xvfb-run and
// on_openbox.sh; the user's part is played with xdotool, as a person would.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTest>

#include "shown_menu.h"
#include "qt_program.h"
#include "ui/qt/ticking_box.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/model/warning_window_template.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(5000)) return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments); }

QString windowId(const QWidget& widget) { return QString::number(widget.winId()); }

// What the X server says of a top-level window: mapped or not, and its outer
// frame, the client's place and size plus the extents the window manager
// framed it with (none until it has).
struct ServerView {
    bool viewable = false;
    QRect outer;
};

ServerView serverView(const QWidget& widget) {
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId(widget)});
    const QString props = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(widget),
                                                        QStringLiteral("_NET_FRAME_EXTENTS")});
    auto field = [&info](const char* name) {
        const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    ServerView view;
    view.viewable = info.contains(QStringLiteral("IsViewable"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(props);
    if (!m.hasMatch()) return view;
    const QMargins extents(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                           m.captured(4).toInt());
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                       field("Width"), field("Height"));
    view.outer = client.marginsAdded(extents);
    return view;
}

// Shown, framed, and the client fitted into the frame the template sizes.
bool settled(const QWidget& widget, const QRect& expected = {}) {
    const ServerView view = serverView(widget);
    if (!view.viewable || view.outer.isEmpty()) return false;
    return expected.isNull() ? view.outer.size() == QSize(295, 427) : view.outer == expected;
}

// The root window's list of managed windows: what a taskbar shows.
bool onTheTaskbar(const QWidget& widget) {
    const QString list =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    return list.contains(QStringLiteral("0x") + QString::number(widget.winId(), 16));
}

void clickAt(QPoint at, const char* button, int times = 1) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
             QStringLiteral("--delay"), QStringLiteral("80"), QString::fromLatin1(button)});
}

void doubleClickTheTrayIcon(const QSystemTrayIcon& icon) {
    clickAt(icon.geometry().center(), "1", 2);
}

// The panel embeds the icon a moment after it is added; until then it lies at
// the origin.
bool embedded(const QSystemTrayIcon* icon) {
    return icon && icon->geometry().topLeft() != QPoint(0, 0);
}

class Desktop : public ::testing::Test {
protected:
    Desktop() { program.trayPresent.reset(); }
    QtProgram program;
    WindowWidget& main() { return program.main().widget(); }
};

TEST_F(Desktop, TrayWindowComesBackWhereAndAsLargeAsItWasEveryTime) {
    ASSERT_TRUE(handleEventsUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
    const QRect first = serverView(main()).outer;
    EXPECT_GT(first.top(), 0) << "the title bar is on the screen";

    for (int cycle = 1; cycle <= 3; ++cycle) {
        main().close();
        ASSERT_TRUE(handleEventsUntil([&] { return !serverView(main()).viewable; }));
        QSystemTrayIcon* icon = program.main().trayIcon();
        ASSERT_TRUE(handleEventsUntil([&] { return embedded(icon); }));
        doubleClickTheTrayIcon(*icon);
        EXPECT_TRUE(handleEventsUntil([&] { return settled(main(), first); }))
            << "cycle " << cycle << ": back at " << serverView(main()).outer.x() << ','
            << serverView(main()).outer.y() << ' ' << serverView(main()).outer.width() << 'x'
            << serverView(main()).outer.height();
    }
}

// Hidden in the tray and brought back, and after the about window, the focus
// is where the user left it: on 按钮1 it does not move on to 按钮2, whose Space
// ends the program; the about window's 按钮5 has it again when that closes.
TEST_F(Desktop, TheFocusStaysWhereItWasAcrossTheTrayAndTheAboutWindow) {
    ASSERT_TRUE(handleEventsUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId(main())});
    for (const char* control : {"按钮1", "按钮5", "组合框2"}) {
        QWidget* target = program.main().controlWidget(control);
        target->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(handleEventsUntil([&] { return main().focusWidget() == target; }));
        main().close();
        ASSERT_TRUE(handleEventsUntil([&] { return !serverView(main()).viewable; }));
        QSystemTrayIcon* icon = program.main().trayIcon();
        ASSERT_TRUE(handleEventsUntil([&] { return embedded(icon); }));
        doubleClickTheTrayIcon(*icon);
        ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
        // The window's focus widget: the one with the focus while the window
        // is active, which the window manager may give it a moment later.
        EXPECT_TRUE(handleEventsUntil([&] { return main().focusWidget() == target; }))
            << control << ": the focus is on "
            << (main().focusWidget() ? main().focusWidget()->accessibleName().toStdString()
                                     : std::string("nothing"));
    }

    QWidget* about = program.main().controlWidget("按钮5");
    about->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(handleEventsUntil([&] { return main().focusWidget() == about; }));
    bool opened = false;
    whenAboutOpens(program, [&](QtWindow& window) {
        opened = true;
        handleEventsUntil([&] { return window.widget().isActiveWindow(); });
        window.widget().close();
    });
    xdotool({QStringLiteral("key"), QStringLiteral("space")});
    ASSERT_TRUE(handleEventsUntil([&] { return opened && program.about() == nullptr; }));
    EXPECT_TRUE(handleEventsUntil([&] { return main().focusWidget() == about; }))
        << "after the about window the focus is on "
        << (main().focusWidget() ? main().focusWidget()->accessibleName().toStdString()
                                 : std::string("nothing"));
}

TEST_F(Desktop, WithoutATrayCloseMinimisesToTheTaskbarUntilATrayComes) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
    main().close();
    ASSERT_EQ(program.messages().size(), 1u);
    EXPECT_TRUE(program.messages()[0].text.startsWith(u"当前桌面没有系统托盘"));
    EXPECT_TRUE(handleEventsUntil([&] { return !serverView(main()).viewable; }));
    EXPECT_TRUE(main().isMinimized());
    EXPECT_TRUE(onTheTaskbar(main()));
    EXPECT_EQ(program.main().trayIcon(), nullptr);

    // From the taskbar the window comes back as it was.
    main().setWindowState(Qt::WindowNoState);
    main().activateWindow();
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));

    QProcess panel;
    panel.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom")});
    ASSERT_TRUE(handleEventsUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    main().close();
    ASSERT_EQ(program.messages().size(), 2u);
    EXPECT_TRUE(program.messages()[1].text.startsWith(u"程序将会缩小到托盘"));
    EXPECT_FALSE(main().isVisible());
    ASSERT_NE(program.main().trayIcon(), nullptr);
    EXPECT_TRUE(program.main().trayIcon()->isVisible());
    panel.kill();
    panel.waitForFinished(5000);
}

// Clicks on the icon in the panel reach the program while the about window's
// nested loop runs: the menu opens; a double click shows the main window,
// still disabled; 退出 takes the main window and its icon at once, the about
// window stays, and the program ends with 0 when the about window closes.
TEST_F(Desktop, TrayGoesOnWhileTheAboutWindowIsOpen) {
    ASSERT_TRUE(handleEventsUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    main().close();
    QSystemTrayIcon* icon = program.main().trayIcon();
    ASSERT_TRUE(handleEventsUntil([&] { return embedded(icon); }));
    const QPoint iconAt = icon->geometry().center();

    bool aboutStayed = false;
    whenAboutOpens(program, [&](QtWindow& about) {
        auto menuOpen = [&] { return lz::test::shownMenu() != nullptr; };
        clickAt(iconAt, "3");
        ASSERT_TRUE(handleEventsUntil(menuOpen));
        lz::test::shownMenu()->close();

        clickAt(iconAt, "1", 2);
        ASSERT_TRUE(handleEventsUntil([&] { return main().isVisible(); }));
        EXPECT_FALSE(main().isEnabled());

        clickAt(iconAt, "3");
        ASSERT_TRUE(handleEventsUntil(menuOpen));
        QMenu* menu = lz::test::shownMenu();
        clickAt(menu->mapToGlobal(menu->actionGeometry(menu->actions().front()).center()), "1");
        ASSERT_TRUE(
            handleEventsUntil([&] { return program.system().window(kMainWindowName) == nullptr; }));
        aboutStayed = about.isVisible() && program.about() == &about;
        about.widget().close();
    });
    const int code =
        runUntilExit([&] { program.system().loadWindow(aboutWindowTemplate(), true); });
    EXPECT_TRUE(aboutStayed);
    EXPECT_EQ(code, 0);
}

// A message box waits in its own loop, the program's windows disabled meanwhile,
// and the icon in the panel still opens the tray menu.
TEST_F(Desktop, TrayGoesOnWhileAMessageBoxIsOpen) {
    ASSERT_TRUE(handleEventsUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    main().close();
    QSystemTrayIcon* icon = program.main().trayIcon();
    ASSERT_TRUE(handleEventsUntil([&] { return embedded(icon); }));
    program.main().setVisible(true);
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));

    bool menuOpened = false;
    bool programWaits = false;
    program.whileMessageShown = [&](QMessageBox& box) {
        programWaits = !program.main().widget().isEnabled() && box.isVisible();
        clickAt(icon->geometry().center(), "3");
        menuOpened = handleEventsUntil([&] { return lz::test::shownMenu() != nullptr; });
        if (menuOpened) lz::test::shownMenu()->close();
    };
    program.mainControl<QCheckBox>("选择框2")->click();
    ASSERT_EQ(program.messages().size(), 2u);
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(programWaits);
}

// The window manager's hints as the program sets them: the main window asks
// for a title, its menu, minimise and close, the about window for a title, its
// menu and close; neither for maximise. Both have a fixed size, so the window
// manager offers no maximising either. (openbox 3.6 still draws its buttons
// from its own title layout; a window manager that follows these hints draws
// exactly those.)
TEST_F(Desktop, TitleBarHintsAskForTheButtonsOfEachWindow) {
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
    struct Hints {
        unsigned functions = 0, decorations = 0;
        QString allowed;
    };
    auto hintsOf = [](const QWidget& w) {
        const QString motif = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(w),
                                                            QStringLiteral("_MOTIF_WM_HINTS")});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("= 0x([0-9a-f]+), 0x([0-9a-f]+), 0x([0-9a-f]+)"))
                .match(motif);
        Hints h;
        h.functions = m.captured(2).toUInt(nullptr, 16);
        h.decorations = m.captured(3).toUInt(nullptr, 16);
        h.allowed = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(w),
                                                  QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        return h;
    };
    // Motif hints: functions minimise 8, maximise 16, close 32; decorations
    // menu 16, minimise 32, maximise 64.
    const Hints mainHints = hintsOf(main());
    EXPECT_EQ(mainHints.functions & (8 | 16 | 32), 8u | 32u);
    EXPECT_EQ(mainHints.decorations & (16 | 32 | 64), 16u | 32u);
    EXPECT_FALSE(mainHints.allowed.contains(u"MAXIMIZE"));

    Hints aboutHints;
    whenAboutOpens(program, [&](QtWindow& about) {
        EXPECT_TRUE(handleEventsUntil([&] { return serverView(about.widget()).viewable; }));
        aboutHints = hintsOf(about.widget());
        about.widget().close();
    });
    program.system().loadWindow(aboutWindowTemplate(), true);
    EXPECT_EQ(aboutHints.functions & (8 | 16 | 32), 32u);
    EXPECT_EQ(aboutHints.decorations & (16 | 32 | 64), 16u);
    EXPECT_FALSE(aboutHints.allowed.contains(u"MAXIMIZE"));
}

// openbox draws the close box at the right end of the title bar.
QPoint closeBoxOf(const QRect& frame) { return {frame.right() - 10, frame.top() + 10}; }

// The window manager's close box of the main window while the about window
// keeps it disabled: nothing happens, no notice, no hiding. Once the about
// window has gone, the same click shows the notice.
TEST_F(Desktop, TheCloseBoxOfTheDisabledMainWindowDoesNothing) {
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
    const QRect mainFrame = serverView(main()).outer;
    whenAboutOpens(program, [&](QtWindow& about) {
        ASSERT_TRUE(handleEventsUntil(
            [&] { return settled(about.widget(), serverView(about.widget()).outer); }));
        ASSERT_FALSE(main().isEnabled());
        clickAt(closeBoxOf(mainFrame), "1");
        // The events come in order: the about window's close follows the
        // main window's.
        clickAt(closeBoxOf(serverView(about.widget()).outer), "1");
    });
    program.system().loadWindow(aboutWindowTemplate(), true);
    EXPECT_EQ(program.events().count("", Event::CanClose), 1) << "only the about window's";
    EXPECT_TRUE(program.messages().empty());
    EXPECT_TRUE(main().isVisible());

    ASSERT_TRUE(main().isEnabled());
    clickAt(closeBoxOf(mainFrame), "1");
    EXPECT_TRUE(handleEventsUntil([&] { return program.messages().size() == 1; }));
}

// Keys and clicks from the X server: the list opens under the pointer, Esc
// closes it alone, the next Esc asks the window to close.
TEST_F(Desktop, EscapeOnAnOpenListClosesOnlyTheList) {
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
    auto* list = program.mainControl<QComboBox>("组合框1");
    clickAt(list->mapToGlobal(list->rect().center()), "1");
    ASSERT_TRUE(handleEventsUntil([&] { return list->view()->isVisible(); }));
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(handleEventsUntil([&] { return !list->view()->isVisible(); }));
    EXPECT_TRUE(program.messages().empty());
    EXPECT_TRUE(main().isVisible());

    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(handleEventsUntil([&] { return program.messages().size() == 1; }));
}

QtWindow* warningWindow(QtProgram& program) { return program.system().window(kWarningWindowName); }

void clickWarningButton(QtProgram& program, const char* name) {
    QWidget* button = warningWindow(program)->controlWidget(name);
    clickAt(button->mapToGlobal(button->rect().center()), "1");
}

// Shown, framed, and where Qt believes it is, so that a click aimed through
// Qt's coordinates lands on it.
bool framed(const QWidget& w) {
    const ServerView view = serverView(w);
    return view.viewable && !view.outer.isEmpty() && view.outer == w.frameGeometry();
}

// The warning window, where no notification service runs: on top of the main
// window without taking the focus from it, and its buttons answer clicks
// from the X server, also while the about window waits in its modal loop.
TEST_F(Desktop, WarningWindowIsOnTopWithoutTheFocusAndItsButtonsAnswer) {
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId(main())});
    startCountdownSeconds(program, QStringLiteral("30"));
    ASSERT_NE(warningWindow(program), nullptr);
    const WindowWidget& shown = warningWindow(program)->widget();
    ASSERT_TRUE(handleEventsUntil([&] { return framed(shown); }));
    const QString state = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(shown),
                                                        QStringLiteral("_NET_WM_STATE")});
    EXPECT_TRUE(state.contains(u"_NET_WM_STATE_ABOVE")) << state.toStdString();
    EXPECT_EQ(run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed(),
              windowId(main()));

    clickWarningButton(program, "按钮2");  // 推迟10分钟
    ASSERT_TRUE(handleEventsUntil([&] { return warningWindow(program) == nullptr; }));
    ASSERT_TRUE(elapseTimer(program.main(), "时钟2"));
    EXPECT_EQ(program.mainControl<TickingBox>("编辑框1")->shownText(), u"剩余时间:0小时10分30秒");

    clickButton(program, "按钮1");  // stop, then start again: warned at once
    clickButton(program, "按钮1");
    ASSERT_NE(warningWindow(program), nullptr);
    ASSERT_TRUE(handleEventsUntil([&] { return framed(warningWindow(program)->widget()); }));
    clickWarningButton(program, "按钮1");  // 取消
    ASSERT_TRUE(handleEventsUntil([&] { return warningWindow(program) == nullptr; }));
    EXPECT_EQ(program.main().period("时钟2"), 0);
    EXPECT_EQ(program.mainControl<TickingBox>("编辑框1")->shownText(), u"定时器已停止");
    EXPECT_TRUE(program.powerCalls().empty());
}

TEST_F(Desktop, WarningWindowAnswersWhileTheAboutWindowIsOpen) {
    ASSERT_TRUE(handleEventsUntil([&] { return settled(main()); }));
    bool stopped = false;
    whenAboutOpens(program, [&](QtWindow& about) {
        ASSERT_TRUE(handleEventsUntil([&] { return serverView(about.widget()).viewable; }));
        for (int i = 0; i < 11; ++i) ASSERT_TRUE(elapseTimer(program.main(), "时钟2"));
        ASSERT_NE(warningWindow(program), nullptr);  // 60 s left
        ASSERT_TRUE(handleEventsUntil([&] { return framed(warningWindow(program)->widget()); }));
        clickWarningButton(program, "按钮1");  // 取消
        stopped = handleEventsUntil([&] { return program.main().period("时钟2") == 0; });
        about.widget().close();
    });
    startCountdownSeconds(program, QStringLiteral("70"));
    program.system().loadWindow(aboutWindowTemplate(), true);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(warningWindow(program), nullptr);
}

}  // namespace
}  // namespace lz::ui::qt::test
