// The real program's window with the system's own power requests, while logind
// does not answer: after the action's 3 s the user hears that the system has
// not answered yet, the request goes on listening, a refusal that comes later
// is told then, and the window goes on painting and ticking throughout.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

#include "core/clock.h"
#include "logind_mock.h"
#include "power/system_power_action.h"
#include "private_system_bus_environment.h"
#include "run_events.h"
#include "test_desktop.h"
#include "ui/app/program_start.h"
#include "ui/qt/qt_window.h"
#include "ui/qt/qt_window_system.h"
#include "ui/qt/startup.h"
#include "ui/qt/ticking_box.h"

namespace lz::power::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

struct SeenMessage {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    steady_clock::time_point at;
};

TEST(FrozenLogind,
     NoAnswerYetIsToldAtTheDeadlineAndTheLateRefusalLaterWhileTheWindowGoesOnTicking) {
    LogindMock mock(PrivateSystemBusEnvironment::bus().address());
    ASSERT_TRUE(mock.reset() &&
                mock.refuse(managerPath, managerInterface, QStringLiteral("PowerOffWithFlags"),
                            QStringLiteral("t"), QString(),
                            QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                            QStringLiteral("Access denied")))
        << qPrintable(mock.error());

    SystemPowerRequests power;
    std::vector<SeenMessage> seen;
    ui::qt::test::TestDesktop desktop(ui::qt::test::TimerMode::Real);
    desktop.messageShown = [&](QMessageBox& box) {
        seen.push_back({box.windowTitle(), box.text(), box.icon(), steady_clock::now()});
        box.button(QMessageBox::Ok)->click();
    };
    ui::qt::QtWindowSystem windows({}, desktop);
    const SystemClock clock;
    app::Program program(windows, clock, power.powerRequest());
    ASSERT_TRUE(program.start());
    ui::ProgramHandlers& handlers = program.handlers();
    ui::qt::QtWindow& main = *windows.window(ui::kMainWindowName);

    // A timer of the test's own, every 20 ms: the longest gap between its
    // ticks is the longest the event loop was held up.
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(20);
    steady_clock::time_point lastProbe;
    milliseconds longestGap{0};
    std::set<Text> clockTexts;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const auto now = steady_clock::now();
        longestGap = std::max(longestGap, duration_cast<milliseconds>(now - lastProbe));
        lastProbe = now;
        clockTexts.insert(main.text("编辑框6"));
    });

    // A countdown of 1 s, started; its timer ticks by hand, before its own
    // first tick: the third fires the selected action, 关机.
    auto* unitList = qobject_cast<QComboBox*>(main.controlWidget("组合框2"));
    ASSERT_NE(unitList, nullptr);
    unitList->setCurrentIndex(2);  // 秒后
    main.setText("编辑框2", "1");
    handlers.raise(main, "按钮1", ui::Event::Clicked, 0);
    ASSERT_TRUE(mock.freeze()) << qPrintable(mock.error());
    handlers.raise(main, "时钟2", ui::Event::Elapsed, 0);
    handlers.raise(main, "时钟2", ui::Event::Elapsed, 0);
    const auto fired = steady_clock::now();
    handlers.raise(main, "时钟2", ui::Event::Elapsed, 0);
    const auto firingTook = steady_clock::now() - fired;
    lastProbe = steady_clock::now();
    probe.start();

    const bool told = runEventsUntil([&] { return !seen.empty(); }, 10s);
    // logind comes back: its answer, a refusal, reaches the request still
    // listening for it.
    mock.resume();
    const bool toldLater = runEventsUntil([&] { return seen.size() >= 2; }, 10s);
    probe.stop();

    ASSERT_TRUE(told) << "no word at the deadline";
    const auto waited = duration_cast<milliseconds>(seen[0].at - fired);
    std::printf(
        "first word after %lld ms; event loop held up at most %lld ms; %zu clock texts; %s\n",
        static_cast<long long>(waited.count()), static_cast<long long>(longestGap.count()),
        clockTexts.size(), qPrintable(seen[0].text));
    EXPECT_LT(firingTook, 100ms) << "the firing tick waited for logind";
    EXPECT_GE(waited, 3000ms) << "it did not wait for logind";
    EXPECT_LT(waited, 3000ms + 700ms);
    EXPECT_LT(longestGap, 500ms);
    EXPECT_GE(clockTexts.size(), 2u) << "编辑框6 stood still";
    EXPECT_EQ(main.period("时钟2"), 0);

    EXPECT_EQ(seen[0].title, u"警告");
    EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(seen[0].text, u"系统尚未答复关机请求，该请求仍可能被执行。");

    ASSERT_TRUE(toldLater) << "the late refusal was not told";
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, u"警告");
    EXPECT_EQ(seen[1].text, u"系统拒绝了关机请求。\n没有执行此操作的权限。");
}

}  // namespace
}  // namespace lz::power::test

int main(int argc, char** argv) {
    // Test discovery runs the binary outside ctest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    lz::ui::qt::useDefaultGuiFont();
    return lz::power::test::runTestsOnPrivateSystemBus(argc, argv);
}
