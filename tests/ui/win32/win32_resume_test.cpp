// The wake from sleep on Win32: WM_POWERBROADCAST with PBT_APMRESUMEAUTOMATIC,
// posted to the main window as the system sends it to every top-level window,
// becomes the window's Resumed event; with the program's handlers a running
// countdown then takes its remaining time from the wall clock.

#include <windows.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/conversions.h"
#include "ui/model/main_window_template.h"
#include "ui/model/program_handlers.h"
#include "win32_test_driver.h"
#include "window_contract.h"

namespace lz::test {
namespace {

using ui::Event;

// Wall-clock time that moves only when the test says.
class SetClock final : public Clock {
public:
    DateTime currentDateTime() const override {
        return makeDateTime(2026, 12, 22, 10, 0, 0) + static_cast<double>(seconds) / 86400.0;
    }
    int seconds = 0;
};

void powerBroadcast(HWND window, WPARAM event) {
    PostMessageW(window, WM_POWERBROADCAST, event, 0);
}

TEST(Win32Resume, OnlyTheAutomaticResumeRaisesResumedOnce) {
    Win32Driver driver;
    RecordingSink sink{driver};
    driver.system().setEventSink(sink);
    driver.system().loadWindow(ui::mainWindowTemplate(), false);
    ui::win32::Win32Window* main = driver.win32().win32Window(ui::kMainWindowName);
    ASSERT_NE(main, nullptr);

    for (WPARAM other : {WPARAM(PBT_APMSUSPEND), WPARAM(PBT_APMRESUMESUSPEND),
                         WPARAM(PBT_APMPOWERSTATUSCHANGE), WPARAM(PBT_POWERSETTINGCHANGE)})
        powerBroadcast(main->handle(), other);
    driver.settle();
    EXPECT_EQ(sink.of(Event::Resumed).size(), 0u);

    powerBroadcast(main->handle(), PBT_APMRESUMEAUTOMATIC);
    driver.settle();
    ASSERT_EQ(sink.of(Event::Resumed).size(), 1u);
    EXPECT_EQ(sink.of(Event::Resumed)[0].window, ui::kMainWindowName);
    EXPECT_EQ(sink.of(Event::Resumed)[0].source, "");
}

// 600 s counted down for 5 s, then 300 s asleep with no tick: the first tick
// after the wake shows 295 s left. A moment passed while asleep is warned of
// first and acts 62 s after the wake.
TEST(Win32Resume, TheProgramsCountdownTakesItsTimeFromTheWallClock) {
    Win32Driver driver;
    SetClock clock;
    std::vector<int> requests;
    ui::ProgramHandlers handlers(driver.system(), clock,
                                 [&](int code, bool, std::function<void(PowerOutcome)> done) {
                                     requests.push_back(code);
                                     if (done) done(PowerOutcome::acceptance());
                                 });
    driver.system().setEventSink(handlers);
    driver.system().loadWindow(ui::mainWindowTemplate(), false);
    ui::win32::Win32Window& main = *driver.win32().win32Window(ui::kMainWindowName);
    auto tick = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            ++clock.seconds;
            driver.advance(1000);
        }
    };

    main.setText("编辑框2", "600");
    SendMessageW(main.controlHandle("组合框2"), CB_SETCURSEL, 2, 0);  // 秒后
    driver.click(main, "按钮1");
    ASSERT_EQ(main.period("时钟2"), 1000);
    tick(5);
    // 剩余时间:0小时9分56秒
    EXPECT_EQ(main.text("编辑框1"),
              "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4:0\xd0\xa1\xca\xb1"
              "9\xb7\xd6"
              "56\xc3\xeb");

    clock.seconds += 300;
    powerBroadcast(main.handle(), PBT_APMRESUMEAUTOMATIC);
    driver.settle();
    tick(1);
    // 剩余时间:0小时4分55秒
    EXPECT_EQ(main.text("编辑框1"),
              "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4:0\xd0\xa1\xca\xb1"
              "4\xb7\xd6"
              "55\xc3\xeb");

    clock.seconds += 3600;
    powerBroadcast(main.handle(), PBT_APMRESUMEAUTOMATIC);
    driver.settle();
    EXPECT_TRUE(requests.empty());
    tick(61);
    EXPECT_TRUE(requests.empty());
    tick(1);
    EXPECT_EQ(requests, std::vector<int>{1});
}

}  // namespace
}  // namespace lz::test
