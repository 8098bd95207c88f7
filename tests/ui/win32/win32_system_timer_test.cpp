// The countdown on the system's own timers: SetTimer on the main window, each
// period a WM_TIMER from Windows (here Wine), not the virtual timers of the
// other Win32 tests. The test counts the countdown timer's messages between
// the click on 按钮1 and the power request, and looks at the warning window
// when the request goes out; it keeps no time itself, so a slow machine makes
// it slower, never wrong. Hidden in the tray, the countdown's timer ends far
// fewer periods, and the request still comes no sooner than the countdown's
// end.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/clock.h"
#include "core/control_names.h"
#include "ui/app/program_start.h"
#include "ui/model/main_window_template.h"
#include "ui/model/warning_window_template.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/win32_window.h"
#include "ui/win32/win32_window_system.h"
#include "watching_presenter.h"

namespace lz::test {
namespace {

// Ends the loop should no request come: far beyond the countdowns below.
constexpr UINT_PTR kGiveUpTimer = 0x7e57;
constexpr UINT kGiveUpMs = 30000;

struct Outcome {
    int ticksAtRequest = -1;  // countdown ticks seen when the request came
    int action = 0;
    bool gaveUp = false;
    bool warningShownAtClick = false;
    bool warningUpAtRequest = false;  // its frame window still exists
    bool warningGoneAtEnd = false;
    bool hiddenAtRequest = false;
    ULONGLONG msToRequest = 0;  // on the system's tick count, from the click
};

enum class WindowState { Shown, HiddenInTheTray };

// Starts the program on the system's timers, sets a countdown of `seconds`
// seconds as the user would, clicks 按钮1, closes the window to the tray when
// asked and runs the message loop until the power request.
Outcome runCountdown(int seconds, WindowState window = WindowState::Shown) {
    WatchingPresenter presenter;
    bool trayNoticeDue = false;  // the first close to the tray says so in a box
    presenter.messageShown = [&](HWND box) {
        if (!trayNoticeDue) ADD_FAILURE() << "unexpected message box";
        trayNoticeDue = false;
        EndDialog(box, IDOK);
    };
    ui::win32::Win32WindowSystem windows(ui::win32::systemTimers(), presenter);
    const SystemClock clock;
    Outcome outcome;
    int ticks = 0;
    HWND warning = nullptr;
    HWND mainFrame = nullptr;
    ULONGLONG clickedAt = 0;
    app::Program program(windows, clock,
                         [&](int code, bool, std::function<void(PowerOutcome)> done) {
                             outcome.msToRequest = GetTickCount64() - clickedAt;
                             outcome.hiddenAtRequest = !IsWindowVisible(mainFrame);
                             outcome.ticksAtRequest = ticks;
                             outcome.warningUpAtRequest = warning && IsWindow(warning);
                             outcome.action = code;
                             if (done) done(PowerOutcome::acceptance());
                             PostQuitMessage(0);
                         });
    if (!program.start()) {
        ADD_FAILURE() << "the main window was not created";
        return outcome;
    }
    ui::win32::Win32Window* main = windows.win32Window(ui::kMainWindowName);
    if (!main) {
        ADD_FAILURE() << "no main window";
        return outcome;
    }
    mainFrame = main->handle();
    const UINT_PTR countdownTimer =
        static_cast<UINT_PTR>(ui::win32::controlId(ui::mainWindowTemplate(), kCountdownTimer));

    SetWindowTextW(main->controlHandle(kAmountBox), std::to_wstring(seconds).c_str());
    SendMessageW(main->controlHandle(kUnitList), CB_SETCURSEL, 2, 0);  // 秒后
    clickedAt = GetTickCount64();
    SendMessageW(main->controlHandle(kStartStopButton), BM_CLICK, 0, 0);
    if (ui::win32::Win32Window* shown = windows.win32Window(ui::kWarningWindowName)) {
        warning = shown->handle();
        outcome.warningShownAtClick = IsWindowVisible(warning) != FALSE;
    }
    if (window == WindowState::HiddenInTheTray) {
        trayNoticeDue = true;
        SendMessageW(main->handle(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(trayNoticeDue) << "no notice of the tray";
    }

    SetTimer(main->handle(), kGiveUpTimer, kGiveUpMs, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == main->handle()) {
            if (message.wParam == kGiveUpTimer) {
                outcome.gaveUp = true;
                break;
            }
            if (message.wParam == countdownTimer) ++ticks;
        }
        ui::win32::Win32WindowSystem::dispatch(message);
    }
    KillTimer(main->handle(), kGiveUpTimer);
    outcome.warningGoneAtEnd = warning && !IsWindow(warning);
    return outcome;
}

// The first tick a second after the click shows the whole countdown, the
// last shows 0, and the request comes with the tick after that: a countdown
// of n seconds asks at its (n + 2)-th tick, as on every other realisation.
// Started with less than a minute to go, the warning window shows at the
// click and goes with the last tick; the request does not wait for it to
// leave the screen (hiding a window may wait for the window manager: under
// Wine without one, two seconds), the window is gone before the loop ends.
TEST(Win32SystemTimers, TheCountdownAsksTwoTicksAfterItsEnd) {
    for (int seconds : {1, 3}) {
        SCOPED_TRACE(seconds);
        const Outcome outcome = runCountdown(seconds);
        ASSERT_FALSE(outcome.gaveUp) << "no power request within " << kGiveUpMs << " ms";
        EXPECT_EQ(outcome.ticksAtRequest, seconds + 2);
        EXPECT_EQ(outcome.action, 1);  // 关机, the list's first entry
        EXPECT_TRUE(outcome.warningShownAtClick);
        EXPECT_TRUE(outcome.warningUpAtRequest);
        EXPECT_TRUE(outcome.warningGoneAtEnd);
    }
}

// Hidden at once, a countdown's timer ends a period at its first tick, which
// shows the whole countdown, and then only at the request: under a minute to
// go, the warning is already up, and no tick between changes more than the
// time left. The request comes at the same moment as with the window shown,
// a second after the countdown's end on the system's tick count (which may
// run up to a few milliseconds apart from the timers'); the window stays in
// the tray.
TEST(Win32SystemTimers, HiddenTheCountdownAsksWithTwoTimerMessages) {
    constexpr int kSeconds = 3;
    const Outcome outcome = runCountdown(kSeconds, WindowState::HiddenInTheTray);
    ASSERT_FALSE(outcome.gaveUp) << "no power request within " << kGiveUpMs << " ms";
    EXPECT_EQ(outcome.ticksAtRequest, 2);
    EXPECT_EQ(outcome.action, 1);
    EXPECT_TRUE(outcome.hiddenAtRequest);
    EXPECT_GE(outcome.msToRequest, ULONGLONG((kSeconds + 2) * 1000 - 20));
    EXPECT_TRUE(outcome.warningGoneAtEnd);
}

}  // namespace
}  // namespace lz::test
