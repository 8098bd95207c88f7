// The warning before a schedule acts, as a desktop notification: the program
// against python-dbusmock's notification daemon on a private bus, with timers
// that tick only when the test says so and a power request that only records.

#include <gtest/gtest.h>

#include <memory>

#include <QComboBox>
#include <QDBusArgument>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "notification_mock.h"
#include "qt_program.h"
#include "ui/qt/ticking_box.h"
#include "ui/model/warning_window_template.h"
#include "ui/qt/desktop_warnings.h"
#include "ui/qt/gbk_text.h"
#include "ui/qt/window_widget.h"

namespace lz::ui::qt::test {
namespace {

// Runs the real program against a mock notification daemon and checks both ways it can warn before
// acting: a desktop notification with buttons, or its own window. A test builds a QtProgram on the
// fixture's bus, starts a countdown, moves time with tick and reads what the mock recorded. Ticks
// follow one rule: the first shows the full countdown, so N seconds reach zero on tick N+1 and the
// action comes on tick N+2. Calls and signals cross a process boundary, so tests wait for them
// before they tick on or compare.
constexpr int kWaitMs = 10000;

// Each tick a second of the program's clock later, as on a desktop.
void tick(QtProgram& p, int times) {
    // The clock moves before the timer elapses, so the handler already reads the new second. A
    // stopped timer makes elapseTimer return false, which fails the test and leaves the loop. That
    // return ends only this helper; the calling test goes on.
    for (int i = 0; i < times; ++i) {
        p.clock().advance(1000);
        ASSERT_TRUE(elapseTimer(p.main(), "时钟2"));
    }
}

// The mock's record of `method`, once it holds `count` calls (an external
// process: polled, bounded).
std::vector<QVariantList> waitForCalls(NotificationMock& mock, const QString& method,
                                       std::size_t count) {
    std::vector<QVariantList> calls;
    // A timeout is not reported here: the last record read is returned, and the caller's check on
    // its size fails instead. The wait also runs the event loop, which the program needs to send
    // its calls and receive the replies. A record may hold more than `count` calls, so callers
    // compare the exact size.
    static_cast<void>(
        QTest::qWaitFor([&] { return (calls = mock.calls(method)).size() >= count; }, kWaitMs));
    return calls;
}

// QtDBus hands over a nested map still marshalled, as a QDBusArgument inside the variant, so it
// has to be streamed out before a key can be looked up.
QVariantMap hintsOf(const QVariant& argument) {
    QVariantMap hints;
    argument.value<QDBusArgument>() >> hints;
    return hints;
}

// The kind of service is fixed at construction; derived fixtures differ only in the value they
// pass. The mock belongs to the fixture and so outlives each test's local QtProgram, whose bus
// callback captures `this`.
class DesktopWarning : public ::testing::Test {
protected:
    explicit DesktopWarning(NotificationMock::Service service = NotificationMock::Service::mocked)
        : mock(service) {}
    // Checked here and not in the constructor because a fatal assertion needs a function it can
    // return from; a failure here also skips the test body.
    void SetUp() override { ASSERT_TRUE(mock.error().isEmpty()) << mock.error().toStdString(); }

    NotificationMock mock;
};

// The program starts at 09:05:07.
TEST_F(DesktopWarning, NotifyCarriesTheActionItsMomentAndThreeButtonsAndIsRenewedAtTen) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("30"));

    std::vector<QVariantList> notify = waitForCalls(mock, QStringLiteral("Notify"), 1);
    ASSERT_EQ(notify.size(), 1u);
    const QVariantList& first = notify[0];
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(first[0].toString(), u"岚舟");
    EXPECT_EQ(first[1].toUInt(), 0u);  // a new one
    EXPECT_EQ(first[2].toString(), u"lanzhou");
    EXPECT_EQ(first[3].toString(), u"岚舟");
    EXPECT_EQ(first[4].toString(), u"将于 09:05:37 关机");
    EXPECT_EQ(first[5].toStringList(),
              (QStringList{u"cancel"_qs, u"取消"_qs, u"postpone"_qs, u"推迟10分钟"_qs,
                           u"dismiss"_qs, u"知道了"_qs}));
    const QVariantMap hints = hintsOf(first[6]);
    EXPECT_EQ(hints.value(u"urgency"_qs).toInt(), 2);  // critical
    EXPECT_EQ(first[7].toInt(), 0);

    const QStringList buttons = first[5].toStringList();
    tick(p, 21);  // shows 10 s left
    notify = waitForCalls(mock, QStringLiteral("Notify"), 2);
    ASSERT_EQ(notify.size(), 2u);
    // A new notification, not a replacement, which GNOME Shell shows without
    // its buttons; the first is closed before it.
    EXPECT_EQ(notify[1][1].toUInt(), 0u);
    EXPECT_EQ(notify[1][5].toStringList(), buttons);
    EXPECT_EQ(notify[1][4].toString(), u"将于 09:05:37 关机");  // the same moment
    std::vector<QVariantList> closed = waitForCalls(mock, QStringLiteral("CloseNotification"), 1);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0][0].toUInt(), 1u);

    tick(p, 11);  // fires
    EXPECT_EQ(p.powerCalls(), (std::vector<PowerCall>{{1, true}}));
    closed = waitForCalls(mock, QStringLiteral("CloseNotification"), 2);
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[1][0].toUInt(), 2u);
    EXPECT_EQ(mock.calls(QStringLiteral("Notify")).size(), 2u);
}

// The final warning, a new notification, answers as the first did.
void answerTheFinalWarning(NotificationMock& mock, const QString& action) {
    QtProgram p(TimerMode::Manual, [&mock] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("30"));
    ASSERT_EQ(waitForCalls(mock, QStringLiteral("Notify"), 1).size(), 1u);
    tick(p, 21);
    ASSERT_EQ(waitForCalls(mock, QStringLiteral("Notify"), 2).size(), 2u);

    ASSERT_TRUE(mock.invokeAction(2, action));
    TickingBox* status = p.mainControl<TickingBox>("编辑框1");
    if (action == u"cancel") {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return status->shownText() == u"定时器已停止"; }, kWaitMs));
        EXPECT_EQ(p.main().period("时钟2"), 0);
        EXPECT_FALSE(elapseTimer(p.main(), "时钟2"));
    } else {
        EXPECT_EQ(waitForCalls(mock, QStringLiteral("CloseNotification"), 2).size(), 2u);
        tick(p, 1);
        EXPECT_EQ(status->shownText(), u"剩余时间:0小时10分9秒");
        tick(p, 12);
    }
    EXPECT_TRUE(p.powerCalls().empty());
}

TEST_F(DesktopWarning, CancelOnTheFinalWarningStopsTheSchedule) {
    answerTheFinalWarning(mock, QStringLiteral("cancel"));
}

TEST_F(DesktopWarning, PostponeOnTheFinalWarningMovesTheMoment) {
    answerTheFinalWarning(mock, QStringLiteral("postpone"));
}

TEST_F(DesktopWarning, CancelOnTheNotificationStopsTheScheduleSoNoActionFollows) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("20"));
    tick(p, 3);
    ASSERT_EQ(waitForCalls(mock, QStringLiteral("Notify"), 1).size(), 1u);

    ASSERT_TRUE(mock.invokeAction(1, QStringLiteral("cancel")));
    TickingBox* status = p.mainControl<TickingBox>("编辑框1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->shownText() == u"定时器已停止"; }, kWaitMs));
    EXPECT_EQ(p.mainControl<QPushButton>("按钮1")->text(), u"启动定时器(&E)");
    EXPECT_EQ(p.main().period("时钟2"), 0);
    EXPECT_FALSE(elapseTimer(p.main(), "时钟2"));
    EXPECT_TRUE(p.powerCalls().empty());
    EXPECT_EQ(waitForCalls(mock, QStringLiteral("CloseNotification"), 1).size(), 1u);
}

// 推迟10分钟: the schedule runs on, 600 s later; nothing at the old moment, and
// the warning comes again a minute before the new one.
TEST_F(DesktopWarning, PostponeOnTheNotificationMovesTheMomentTenMinutesLater) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("20"));
    tick(p, 3);
    ASSERT_EQ(waitForCalls(mock, QStringLiteral("Notify"), 1).size(), 1u);

    ASSERT_TRUE(mock.invokeAction(1, QStringLiteral("postpone")));
    EXPECT_EQ(waitForCalls(mock, QStringLiteral("CloseNotification"), 1).size(), 1u);
    TickingBox* status = p.mainControl<TickingBox>("编辑框1");
    tick(p, 1);
    EXPECT_EQ(status->shownText(), u"剩余时间:0小时10分17秒");
    EXPECT_EQ(p.mainControl<QPushButton>("按钮1")->text(), u"停止定时器(&D)");
    tick(p, 20);  // past the old moment, 22 s after the start
    EXPECT_TRUE(p.powerCalls().empty());
    EXPECT_NE(p.main().period("时钟2"), 0);

    tick(p, 537);  // 60 s before the new moment, 620 s after the start
    const std::vector<QVariantList> notify = waitForCalls(mock, QStringLiteral("Notify"), 2);
    ASSERT_EQ(notify.size(), 2u);
    EXPECT_EQ(notify[1][4].toString(), u"将于 09:15:27 关机");
    tick(p, 60);
    EXPECT_TRUE(p.powerCalls().empty());
    tick(p, 1);
    EXPECT_EQ(p.powerCalls(), (std::vector<PowerCall>{{1, true}}));
    EXPECT_EQ(p.system().window(kWarningWindowName), nullptr);
}

TEST_F(DesktopWarning, KnownOnTheNotificationOnlyClosesIt) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("20"));
    // No tick is needed: a start with 20 s left is already inside the last minute, so it warns at
    // once.
    ASSERT_EQ(waitForCalls(mock, QStringLiteral("Notify"), 1).size(), 1u);

    ASSERT_TRUE(mock.invokeAction(1, QStringLiteral("dismiss")));
    EXPECT_EQ(waitForCalls(mock, QStringLiteral("CloseNotification"), 1).size(), 1u);
    // 20 + 2 ticks, the same as without the button: closing the notification leaves the moment
    // unchanged.
    tick(p, 22);
    EXPECT_EQ(p.powerCalls(), (std::vector<PowerCall>{{1, true}}));
}

TEST_F(DesktopWarning, ExitClosesIt) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("20"));
    ASSERT_EQ(waitForCalls(mock, QStringLiteral("Notify"), 1).size(), 1u);
    EXPECT_EQ(runUntilExit([&] { clickButton(p, "按钮2"); }), 0);
    // The mock is a process of its own, so its record can still be read after the program's event
    // loop has ended.
    EXPECT_EQ(waitForCalls(mock, QStringLiteral("CloseNotification"), 1).size(), 1u);
}

// The warning window, as the program shows it where the notification service
// offers no buttons (or none runs): on top, not taking the focus, counting down.
QtWindow* waitForWarningWindow(QtProgram& p) {
    QtWindow* shown = nullptr;
    static_cast<void>(QTest::qWaitFor(
        [&] { return (shown = p.system().window(kWarningWindowName)) != nullptr; }, kWaitMs));
    return shown;
}

QString labelText(QtWindow& window, std::string_view label) { return fromGbk(window.text(label)); }

void pressWarningButton(QtWindow& window, std::string_view button) {
    auto* widget = qobject_cast<QPushButton*>(window.controlWidget(button));
    ASSERT_NE(widget, nullptr);
    widget->click();
}

class ServiceWithoutActions : public DesktopWarning {
protected:
    ServiceWithoutActions() : DesktopWarning(NotificationMock::Service::withoutActions) {}
};

TEST_F(ServiceWithoutActions, TheWarningWindowShowsCountsAndPostponesAndCancels) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("20"));
    QtWindow* warning = waitForWarningWindow(p);
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(waitForCalls(mock, QStringLiteral("GetCapabilities"), 1).empty());
    EXPECT_TRUE(mock.calls(QStringLiteral("Notify")).empty());

    QWidget& widget = warning->widget();
    EXPECT_TRUE(widget.isVisible());
    EXPECT_TRUE(widget.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(widget.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(widget.windowTitle(), u"岚舟");
    EXPECT_EQ(labelText(*warning, "标签1"), u"将于 09:05:27 关机");
    EXPECT_EQ(labelText(*warning, "标签2"), u"20秒后执行");
    ASSERT_TRUE(elapseTimer(*warning, "时钟1"));
    EXPECT_EQ(labelText(*warning, "标签2"), u"19秒后执行");

    pressWarningButton(*warning, "按钮2");  // 推迟10分钟
    drainPostedEvents();
    EXPECT_EQ(p.system().window(kWarningWindowName), nullptr);
    tick(p, 22);
    EXPECT_TRUE(p.powerCalls().empty());
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"剩余时间:0小时9分59秒");

    tick(p, 540);  // 60 s before the new moment
    warning = waitForWarningWindow(p);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(labelText(*warning, "标签1"), u"将于 09:15:27 关机");
    pressWarningButton(*warning, "按钮1");  // 取消
    drainPostedEvents();
    EXPECT_EQ(p.system().window(kWarningWindowName), nullptr);
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"定时器已停止");
    EXPECT_EQ(p.main().period("时钟2"), 0);
    EXPECT_TRUE(p.powerCalls().empty());
}

TEST_F(ServiceWithoutActions, TheWarningWindowClosesWhenTheScheduleActs) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("5"));
    ASSERT_NE(waitForWarningWindow(p), nullptr);
    // 5 + 2 ticks, so the last one acts.
    tick(p, 7);
    EXPECT_EQ(p.powerCalls(), (std::vector<PowerCall>{{1, true}}));
    drainPostedEvents();
    EXPECT_EQ(p.system().window(kWarningWindowName), nullptr);
}

// Esc on the main window while the warning window is up: the tray notice
// opens on top, the main window waits, and the warning's 取消 still answers,
// clicked as a user clicks it.
TEST_F(ServiceWithoutActions, AMessageBoxLeavesTheWarningWindowAnswerable) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("30"));
    QtWindow* warning = waitForWarningWindow(p);
    ASSERT_NE(warning, nullptr);
    bool seen = false;
    p.whileMessageShown = [&](QMessageBox& box) {
        seen = true;
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        EXPECT_FALSE(p.main().widget().isEnabled());
        ASSERT_TRUE(warning->widget().isEnabled());
        QWidget* cancel = warning->controlWidget("按钮1");
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        drainPostedEvents();
        EXPECT_EQ(p.main().period("时钟2"), 0);
    };
    p.main().widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.main().widget()));
    auto* amount = p.mainControl<QLineEdit>("编辑框2");
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_Escape);
    ASSERT_TRUE(seen) << "no message box came";
    drainPostedEvents();
    EXPECT_TRUE(p.main().widget().isEnabled());
    EXPECT_EQ(p.system().window(kWarningWindowName), nullptr);
    EXPECT_EQ(p.mainControl<TickingBox>("编辑框1")->shownText(), u"定时器已停止");
    EXPECT_TRUE(p.powerCalls().empty());
}

// Minimised before the final warning, the warning window is back at 10 s, on
// top, and the focus stays where it was.
TEST_F(ServiceWithoutActions, AMinimisedWarningWindowComesBackAtTenSeconds) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("30"));
    QtWindow* warning = waitForWarningWindow(p);
    ASSERT_NE(warning, nullptr);
    QWidget& widget = warning->widget();
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(widget.minimumSize(), widget.maximumSize());
    widget.showMinimized();
    ASSERT_TRUE(widget.isMinimized());
    tick(p, 19);
    EXPECT_TRUE(widget.isMinimized());
    tick(p, 2);  // 9 s left: the final warning
    EXPECT_FALSE(widget.isMinimized());
    EXPECT_TRUE(widget.isVisible());
    EXPECT_EQ(labelText(*warning, "标签2"), u"9秒后执行");
}

class WithoutNotificationService : public DesktopWarning {
protected:
    WithoutNotificationService() : DesktopWarning(NotificationMock::Service::absent) {}
};

// No service on the bus, or no bus at all: the warning window warns, and the
// schedule runs exactly as without any warning.
TEST_F(WithoutNotificationService, TheScheduleRunsAndActsAsAlways) {
    for (bool withBus : {true, false}) {
        SCOPED_TRACE(withBus ? "a bus without the service" : "no bus");
        auto p = withBus ? std::make_unique<QtProgram>(TimerMode::Manual,
                                                       [this] { return mock.programBus(); })
                         : std::make_unique<QtProgram>(TimerMode::Manual);
        startCountdownSeconds(*p, QStringLiteral("30"));
        drainPostedEvents();
        EXPECT_NE(waitForWarningWindow(*p), nullptr);
        tick(*p, 31);
        drainPostedEvents();
        EXPECT_EQ(p->mainControl<TickingBox>("编辑框1")->shownText(), u"剩余时间:0小时0分0秒");
        EXPECT_TRUE(p->powerCalls().empty());
        tick(*p, 1);
        EXPECT_EQ(p->powerCalls(), (std::vector<PowerCall>{{1, true}}));
    }
}

// No service when the first warning comes: the warning window shows it, and
// the next schedule does not ask the bus again (the failure is kept) until a
// service takes the name; its warnings are then notifications again.
TEST_F(WithoutNotificationService, AServiceThatComesLaterIsUsedForTheNextWarning) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("30"));
    ASSERT_NE(waitForWarningWindow(p), nullptr);
    clickButton(p, "按钮1");  // stops the schedule
    drainPostedEvents();
    ASSERT_EQ(p.system().window(kWarningWindowName), nullptr);
    startCountdownSeconds(p, QStringLiteral("30"));
    EXPECT_NE(p.system().window(kWarningWindowName), nullptr);  // at once: no new question
    clickButton(p, "按钮1");
    drainPostedEvents();

    mock.start(NotificationMock::Service::mocked);
    ASSERT_TRUE(mock.error().isEmpty()) << mock.error().toStdString();
    // The program hears the name's new owner from the bus.
    ASSERT_TRUE(handleEventsUntil([&] {
        startCountdownSeconds(p, QStringLiteral("30"));
        drainPostedEvents();
        const bool asked = !mock.calls(QStringLiteral("Notify")).empty();
        if (!asked) clickButton(p, "按钮1");
        drainPostedEvents();
        return asked;
    }));
    EXPECT_EQ(p.system().window(kWarningWindowName), nullptr);
    EXPECT_EQ(mock.calls(QStringLiteral("Notify")).back()[4].toString().left(3), u"将于 ");
}

// A service that owns the name and never answers: the warning window comes
// when the answer's deadline ends, counting the seconds truly left then, and
// the next schedule does not wait on that service again.
class SilentService : public DesktopWarning {
protected:
    SilentService() : DesktopWarning(NotificationMock::Service::silent) {}
};

ManualTimer* answerDeadline(QtProgram& p) {
    return p.desktop().timerNamed(DesktopWarnings::kDeadlineTimerName);
}

TEST_F(SilentService, TheWarningWindowComesAtTheDeadlineWithTheTrueCountAndTheFailureIsKept) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("30"));
    tick(p, 3);
    drainPostedEvents();
    EXPECT_EQ(p.system().window(kWarningWindowName), nullptr);
    ManualTimer* deadline = answerDeadline(p);
    ASSERT_NE(deadline, nullptr);
    EXPECT_EQ(deadline->running(), DesktopWarnings::kAnswerDeadlineMs);

    ASSERT_TRUE(deadline->elapse());
    QtWindow* warning = p.system().window(kWarningWindowName);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(labelText(*warning, "标签1"), u"将于 09:05:37 关机");
    EXPECT_EQ(labelText(*warning, "标签2"), u"27秒后执行");
    EXPECT_EQ(deadline->running(), 0);

    clickButton(p, "按钮1");  // stops the schedule
    drainPostedEvents();
    ASSERT_EQ(p.system().window(kWarningWindowName), nullptr);
    startCountdownSeconds(p, QStringLiteral("40"));
    drainPostedEvents();
    warning = p.system().window(kWarningWindowName);
    ASSERT_NE(warning, nullptr);  // at once: no new question to the service
    EXPECT_EQ(labelText(*warning, "标签2"), u"40秒后执行");
    EXPECT_EQ(deadline->running(), 0);
}

// A service file whose program never takes the name (a desktop's service that
// is installed but not running): the name has no owner, so the window comes
// on the bus's first answer, long before the bus gives up on the start.
class SilentlyStartingService : public DesktopWarning {
protected:
    SilentlyStartingService() : DesktopWarning(NotificationMock::Service::silentlyStarting) {}
};

TEST_F(SilentlyStartingService, TheWarningWindowComesWithoutWaiting) {
    QtProgram p(TimerMode::Manual, [this] { return mock.programBus(); });
    startCountdownSeconds(p, QStringLiteral("30"));
    // Bounded well under the program's 5 s call timeout, which the old code
    // waited out; the deadline timer is never ended here.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return p.system().window(kWarningWindowName) != nullptr; }, 2500));
    QtWindow* warning = p.system().window(kWarningWindowName);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(labelText(*warning, "标签2"), u"30秒后执行");
    tick(p, 32);
    EXPECT_EQ(p.powerCalls(), (std::vector<PowerCall>{{1, true}}));
}

}  // namespace
}  // namespace lz::ui::qt::test
