// The main window hidden in the tray on Win32, with the program's handlers on
// the virtual timers: the frame window's timers end a period only at the
// moments that warn or act, and the boxes the window shows again read as
// those of a window shown all along.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/control_names.h"
#include "core/conversions.h"
#include "ui/model/main_window_template.h"
#include "ui/model/program_handlers.h"
#include "ui/win32/control_ids.h"
#include "win32_test_driver.h"

namespace lz::test {
namespace {

constexpr std::int64_t kSecond = 1000;
const DateTime kTenAm = makeDateTime(2026, 12, 22, 10, 0, 0);

// The wall clock moves with the virtual timers, in whole seconds as the
// system's does for the program (it shows no fraction), and on its own while
// the machine sleeps, when no timer runs.
class TimersClock final : public Clock {
public:
    explicit TimersClock(const VirtualTimers& timers) : timers_(timers) {}
    DateTime currentDateTime() const override {
        return kTenAm + static_cast<double>((timers_.now + asleepMs) / kSecond) / 86400.0;
    }
    std::int64_t asleepMs = 0;

private:
    const VirtualTimers& timers_;
};

UINT_PTR timerId(std::string_view timer) {
    return static_cast<UINT_PTR>(ui::win32::controlId(ui::mainWindowTemplate(), timer));
}

// The program on one driver: its main window, a countdown of `seconds` 秒后
// started at 0 ms, and the moments of its power requests.
class Session {
public:
    explicit Session(int seconds)
        : clock_(driver.timers()),
          handlers_(driver.system(), clock_,
                    [this](int code, bool, std::function<void(PowerOutcome)> done) {
                        requestsAt.push_back(driver.now());
                        actions.push_back(code);
                        if (done) done(PowerOutcome::acceptance());
                    }) {
        driver.system().setEventSink(handlers_);
        driver.system().loadWindow(ui::mainWindowTemplate(), false);
        main = driver.win32().win32Window(ui::kMainWindowName);
        if (!main) throw std::logic_error("no main window");
        main->setText(kAmountBox, std::to_string(seconds));
        SendMessageW(main->controlHandle(kUnitList), CB_SETCURSEL, 2, 0);  // 秒后
        driver.click(*main, kStartStopButton);
    }

    void advanceTo(std::int64_t ms) {
        ASSERT_LE(driver.now(), ms);
        driver.advance(ms - driver.now());
    }
    // The close box hides the window in the tray (the first time with a notice
    // the driver answers); the tray's double click brings it back.
    void hide() {
        driver.close(*main);
        ASSERT_FALSE(IsWindowVisible(main->handle()));
    }
    void show() {
        driver.trayEvent(*main, 2);
        ASSERT_TRUE(IsWindowVisible(main->handle()));
    }
    // The machine asleep for `ms`, then the wake the system tells every
    // top-level window of.
    void sleep(std::int64_t ms) {
        clock_.asleepMs += ms;
        PostMessageW(main->handle(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        driver.settle();
    }
    // What the box shows on the screen, not what the model keeps.
    Text shown(std::string_view box) const { return textOf(main->controlHandle(box)); }
    // The periods of `timer` on the frame window that ended from the
    // `from`-th period end of all timers on.
    std::vector<VirtualTimers::Ended> endsOf(std::string_view timer, std::size_t from) {
        std::vector<VirtualTimers::Ended> ends;
        const std::vector<VirtualTimers::Ended>& all = driver.timers().ended;
        for (std::size_t i = from; i < all.size(); ++i) {
            if (all[i].window == main->handle() && all[i].id == timerId(timer))
                ends.push_back(all[i]);
        }
        return ends;
    }

    Win32Driver driver;
    ui::win32::Win32Window* main = nullptr;
    std::vector<std::int64_t> requestsAt;
    std::vector<int> actions;

private:
    TimersClock clock_;
    ui::ProgramHandlers handlers_;
};

std::vector<std::pair<std::int64_t, int>> endsAndPeriods(
    const std::vector<VirtualTimers::Ended>& ends) {
    std::vector<std::pair<std::int64_t, int>> out;
    for (const VirtualTimers::Ended& e : ends) out.emplace_back(e.at, e.period);
    return out;
}

// A 600 s countdown hidden half a second after its start: its timer ends a
// period at the first tick, at the 60 s and 10 s warnings and at the action,
// the clock none, and the action comes when it comes with the window shown.
TEST(Win32HiddenTimers, NoTimerOfTheHiddenWindowEndsAPeriodEverySecond) {
    Session s(600);
    s.advanceTo(500);
    const std::size_t hiddenFrom = s.driver.timers().ended.size();
    s.hide();
    EXPECT_EQ(s.main->period(kClockTimer), 0);
    s.advanceTo(610 * kSecond);
    EXPECT_EQ(endsAndPeriods(s.endsOf(kCountdownTimer, hiddenFrom)),
              (std::vector<std::pair<std::int64_t, int>>{{1 * kSecond, 1000},
                                                         {541 * kSecond, 540000},
                                                         {591 * kSecond, 50000},
                                                         {602 * kSecond, 11000}}));
    EXPECT_TRUE(s.endsOf(kClockTimer, hiddenFrom).empty());
    EXPECT_EQ(s.requestsAt, std::vector<std::int64_t>{602 * kSecond});
    EXPECT_EQ(s.actions, std::vector<int>{1});
}

// Asleep while hidden, 200 s before the moment: the wake stretches the
// timer afresh from the wall clock, and the action comes at the same moment
// as with the window shown, 200 s sooner on the timers' clock; asleep past the
// moment, at the 62nd tick after the wake. Hidden, the timer ends no period a
// second.
TEST(Win32HiddenTimers, AWakeWhileHiddenKeepsTheMomentOfTheAction) {
    struct Case {
        const char* what;
        std::int64_t asleepMs;
        std::int64_t actsAt;  // on the timers' clock
    };
    const Case cases[] = {
        {"the moment still ahead", 200 * kSecond, 402 * kSecond},
        {"past the moment", 3600 * kSecond, 162 * kSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool hiding : {false, true}) {
            SCOPED_TRACE(hiding ? "hidden" : "shown");
            Session s(600);
            s.advanceTo(500);
            if (hiding) s.hide();
            s.advanceTo(100 * kSecond + 400);
            const std::size_t from = s.driver.timers().ended.size();
            s.sleep(c.asleepMs);
            s.advanceTo(c.actsAt + 5 * kSecond);
            EXPECT_EQ(s.requestsAt, std::vector<std::int64_t>{c.actsAt});
            if (hiding) {
                const std::vector<VirtualTimers::Ended> ends = s.endsOf(kCountdownTimer, from);
                EXPECT_FALSE(ends.empty());
                EXPECT_LE(ends.size(), 3u);
                for (const VirtualTimers::Ended& e : ends) EXPECT_GT(e.period, 1000) << e.at;
            }
        }
    }
}

// Shown again in the middle of a second, the boxes on the screen read at once
// what a window shown all along shows then, and stay so; the timers tick every
// second again in the countdown's phase.
TEST(Win32HiddenTimers, TheBoxesAreRightWhenTheWindowShowsAgain) {
    const std::int64_t kShowAt = 200 * kSecond + 700;
    const std::int64_t moments[] = {kShowAt, 200999, 201000, 201001, 259000, 260000, 601999};
    struct Seen {
        Text status;
        Text clock;
        bool operator==(const Seen&) const = default;
    };
    auto run = [&](bool hiding, std::vector<VirtualTimers::Ended>* endsAfterShowing) {
        Session s(600);
        s.advanceTo(500);
        if (hiding) s.hide();
        s.advanceTo(kShowAt);
        if (hiding) s.show();
        const std::size_t shownFrom = s.driver.timers().ended.size();
        std::vector<Seen> seen;
        for (const std::int64_t at : moments) {
            s.advanceTo(at);
            seen.push_back({s.shown(kStatusBox), s.shown(kClockBox)});
        }
        s.advanceTo(603 * kSecond);
        EXPECT_EQ(s.requestsAt, std::vector<std::int64_t>{602 * kSecond}) << "hiding " << hiding;
        if (endsAfterShowing) *endsAfterShowing = s.endsOf(kCountdownTimer, shownFrom);
        return seen;
    };
    std::vector<VirtualTimers::Ended> ends;
    const std::vector<Seen> hidden = run(true, &ends);
    const std::vector<Seen> shown = run(false, nullptr);
    // 剩余时间:0小时6分41秒
    EXPECT_EQ(hidden.front().status,
              "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4:0\xd0\xa1\xca\xb1"
              "6\xb7\xd6"
              "41\xc3\xeb");
    EXPECT_EQ(hidden.front().clock, formatDateTime(makeDateTime(2026, 12, 22, 10, 3, 20)));
    for (std::size_t i = 0; i < std::size(moments); ++i) {
        SCOPED_TRACE(moments[i]);
        EXPECT_EQ(hidden[i].status, shown[i].status);
        EXPECT_EQ(hidden[i].clock, shown[i].clock);
    }
    // A short period up to the countdown's next tick, then one a second.
    ASSERT_GE(ends.size(), 3u);
    EXPECT_EQ(ends[0].at, 201 * kSecond);
    EXPECT_EQ(ends[0].period, 300);
    for (std::size_t i = 1; i < ends.size(); ++i) {
        SCOPED_TRACE(ends[i].at);
        EXPECT_EQ(ends[i].period, 1000);
        EXPECT_EQ(ends[i].at % kSecond, 0);
    }
}

}  // namespace
}  // namespace lz::test
