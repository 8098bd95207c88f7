// When a window raises its events, and what its visible property does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>

#include "qt_program.h"
#include "ui/model/main_window_template.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

// Notes what the window looks like when its created event arrives.
class CreatedProbe final : public EventSink {
public:
    bool raise(Window& window, std::string_view, Event event, int) override {
        if (event == Event::Created) {
            ++created;
            visibleAtCreation = window.isVisible();
            clockPeriodAtCreation = window.period("时钟1");
        }
        return true;
    }
    int created = 0;
    bool visibleAtCreation = true;
    int clockPeriodAtCreation = 0;
};

TEST(WindowEvents, CreatedComesOnceAfterTheTimersStartAndBeforeTheWindowShows) {
    QtWindowSystem system;
    CreatedProbe probe;
    system.setEventSink(probe);
    system.loadWindow(mainWindowTemplate(), false);
    EXPECT_EQ(probe.created, 1);
    EXPECT_FALSE(probe.visibleAtCreation);
    EXPECT_EQ(probe.clockPeriodAtCreation, 1000);
    ASSERT_NE(system.window(kMainWindowName), nullptr);
    EXPECT_TRUE(system.window(kMainWindowName)->isVisible());
}

TEST(WindowEvents, ShowingAgainActivatesTheWindow) {
    QtProgram p;
    p.main().widget().close();
    ASSERT_FALSE(p.main().isVisible());
    p.main().setVisible(true);
    EXPECT_TRUE(p.main().isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p.main().widget()));
}

// The tip has room for 62 bytes: a longer one is cut before the character
// that would not fit whole.
TEST(WindowEvents, TrayTipIsCutToSixtyTwoBytes) {
    QtProgram p;
    Text tip;
    for (int i = 0; i < 35; ++i) tip += "\xb9\xd8";  // 关, two bytes each
    p.system().setTrayIcon(p.main(), "padlock.ico", tip);
    ASSERT_NE(p.main().trayIcon(), nullptr);
    EXPECT_EQ(p.main().trayIcon()->toolTip(), QString(31, QChar(u'关')));
}

TEST(WindowEvents, MainWindowIconHasItsFourImages) {
    QtProgram p;
    EXPECT_EQ(p.main().widget().windowIcon().availableSizes().size(), 4);
}

// After destruction a window takes no more writes and raises nothing: the
// late steps of a handler that was waiting in a nested loop change nothing.
TEST(WindowEvents, DestroyedWindowIgnoresLateWrites) {
    QtProgram p;
    bool goneDuringNotice = false;
    bool lateStepsChangedNothing = false;
    const int code = runUntilExit([&] {
        QtWindow& main = p.main();
        p.whileMessageShown = [&](QMessageBox&) {
            p.system().requestDestroy(main);
            drainPostedEvents();
            goneDuringNotice = p.system().window(kMainWindowName) == nullptr;
        };
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main.widget()));
        main.widget().close();  // the notice waits; the window goes meanwhile
        // The close handler went on after the notice: no icon came, and
        // nothing shows or restarts the window any more.
        main.setVisible(true);
        main.setPeriod("时钟2", 1000);
        lateStepsChangedNothing =
            main.trayIcon() == nullptr && !main.widget().isVisible() && main.period("时钟2") == 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(goneDuringNotice);
    EXPECT_TRUE(lateStepsChangedNothing);
}

}  // namespace
}  // namespace lz::ui::qt::test
