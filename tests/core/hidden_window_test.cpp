// Hidden in the tray, the main window wakes nobody once a second: each
// schedule's timer ends its period only at the tick that warns or acts, and
// the boxes are brought up to date when the window shows. What the schedules
// do, and when, is the same as with the window shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/conversions.h"
#include "gbk.h"
#include "program_session.h"

namespace lz {
namespace {

using test::remaining;
using test::startAtTime;
using test::UserSession;
using ui::RecordedPowerRequest;
using ui::WarningRecord;

const DateTime kTenAm = makeDateTime(2026, 12, 22, 10, 0, 0);
constexpr std::int64_t kSecond = 1000;

std::int64_t now(UserSession& s) { return s.program.system().now(); }

void advanceTo(UserSession& s, std::int64_t atMs) {
    ASSERT_LE(now(s), atMs);
    s.program.advance(atMs - now(s));
}

// The user's part of a run: `hide` and `show` act only in the hidden run, so
// that both runs do the same otherwise.
struct Hands {
    UserSession& s;
    bool hiding;
    void hide() {
        if (hiding) s.closeToTray();
    }
    void show() {
        if (hiding) {
            ASSERT_TRUE(s.main().trayEvent(2));
        }
    }
};

struct HiddenCase {
    const char* name;
    std::function<void(Hands&)> steps;
    std::vector<std::int64_t> actsAt;  // ms, each power request
};

struct Outcome {
    std::vector<std::int64_t> requestsAt;
    std::vector<WarningRecord> warnings;
};

Outcome run(const HiddenCase& c, bool hiding, std::int64_t untilMs) {
    UserSession s(kTenAm);
    Hands hands{s, hiding};
    c.steps(hands);
    Outcome out;
    while (now(s) < untilMs) {
        const std::size_t before = s.program.powerRequests().size();
        s.program.advance(1);
        if (s.program.powerRequests().size() != before) out.requestsAt.push_back(now(s));
    }
    out.warnings = s.program.system().warningLog();
    return out;
}

TEST(HiddenWindow, SchedulesActAndWarnAsWithTheWindowShown) {
    const HiddenCase cases[] = {
        {"a countdown hidden at once",
         [](Hands& h) {
             startCountdown(h.s, "90", test::kSecondsItem);
             h.hide();
         },
         {92 * kSecond}},
        {"hidden, shown and hidden again in the middle of seconds",
         [](Hands& h) {
             startCountdown(h.s, "300", test::kSecondsItem);
             h.s.program.advance(300);
             h.hide();
             h.s.program.advance(100 * kSecond + 200);
             h.show();
             h.s.program.advance(50 * kSecond + 700);
             h.hide();
         },
         {302 * kSecond}},
        {"an at-time schedule",
         [](Hands& h) {
             startAtTime(h.s, "10", test::kMorningItem, "10");
             h.hide();
         },
         {602 * kSecond}},
        {"postponed from the notification while hidden",
         [](Hands& h) {
             startCountdown(h.s, "120", test::kSecondsItem);
             h.hide();
             h.s.program.advance(70 * kSecond);
             ASSERT_TRUE(h.s.program.system().postponeWarning("时钟2"));
         },
         {722 * kSecond}},
        {"asleep while hidden, the moment still ahead",
         [](Hands& h) {
             startCountdown(h.s, "600", test::kSecondsItem);
             h.hide();
             h.s.program.advance(100 * kSecond + 400);
             h.s.program.system().sleep(200 * kSecond);
         },
         {602 * kSecond}},
        {"asleep while hidden past the moment",
         [](Hands& h) {
             startCountdown(h.s, "120", test::kSecondsItem);
             h.hide();
             h.s.program.advance(10 * kSecond);
             h.s.program.system().sleep(3600 * kSecond);
         },
         {(3610 + 62) * kSecond}},
        {"both modes, each in its own phase",
         [](Hands& h) {
             startCountdown(h.s, "70", test::kSecondsItem);
             h.s.program.advance(500);
             startAtTime(h.s, "10", test::kMorningItem, "2");
             h.hide();
         },
         {72 * kSecond, 122 * kSecond + 500}},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t until = c.actsAt.back() + 5 * kSecond;
        const Outcome shown = run(c, false, until);
        const Outcome hidden = run(c, true, until);
        EXPECT_EQ(shown.requestsAt, c.actsAt);
        EXPECT_EQ(hidden.requestsAt, c.actsAt);
        EXPECT_EQ(hidden.warnings, shown.warnings);
    }
}

// A 600 s countdown, hidden half a second after its start: the timers end a
// period at the first tick (which stretches the next), at the 60 s and 10 s
// warnings and at the action; the clock not at all.
TEST(HiddenWindow, NoTimerEndsAPeriodEverySecond) {
    UserSession s(kTenAm);
    startCountdown(s, "600", test::kSecondsItem);
    s.program.advance(500);
    s.closeToTray();
    const int clockWrites = s.main().contentChangedCount("编辑框6");
    std::vector<std::int64_t> countdownWrites;
    std::vector<int> longPeriods;
    while (s.program.powerRequests().empty() && now(s) < 700 * kSecond) {
        const int before = s.main().contentChangedCount("编辑框1");
        s.program.advance(1);
        if (s.main().contentChangedCount("编辑框1") != before) countdownWrites.push_back(now(s));
        if (now(s) % kSecond == 500) {
            EXPECT_EQ(s.main().period("时钟1"), 0) << "at " << now(s) << " ms";
            const int period = s.main().period("时钟2");
            if (period != 0) {
                EXPECT_GT(period, 1000) << "at " << now(s) << " ms";
            }
            if (longPeriods.empty() || longPeriods.back() != period) longPeriods.push_back(period);
        }
    }
    EXPECT_EQ(countdownWrites, (std::vector<std::int64_t>{1 * kSecond, 541 * kSecond, 591 * kSecond,
                                                          602 * kSecond}));
    EXPECT_EQ(longPeriods, (std::vector<int>{540000, 50000, 11000}));
    EXPECT_EQ(s.main().contentChangedCount("编辑框6"), clockWrites);
    EXPECT_EQ(s.program.powerRequests(), (std::vector<RecordedPowerRequest>{{1, true}}));
    EXPECT_EQ(s.main().text("编辑框1"), remaining("0小时0分0秒"));
}

// Shown again in the middle of a second, the window shows at once what a
// window shown all along shows then, and goes on a tick a second in the
// schedule's phase.
TEST(HiddenWindow, TheBoxesAreRightWhenTheWindowShowsAgain) {
    UserSession shown(kTenAm);
    UserSession hidden(kTenAm);
    for (UserSession* s : {&shown, &hidden}) {
        startCountdown(*s, "600", test::kSecondsItem);
        s->program.advance(500);
    }
    hidden.closeToTray();
    for (UserSession* s : {&shown, &hidden}) advanceTo(*s, 200 * kSecond + 700);
    ASSERT_TRUE(hidden.main().trayEvent(2));
    EXPECT_EQ(hidden.main().text("编辑框1"), remaining("0小时6分41秒"));
    EXPECT_EQ(hidden.main().text("编辑框1"), shown.main().text("编辑框1"));
    EXPECT_EQ(hidden.main().text("编辑框6"), formatDateTime(makeDateTime(2026, 12, 22, 10, 3, 20)));
    for (const std::int64_t at : {200999, 201000, 201001, 259000, 260000, 601999}) {
        SCOPED_TRACE(at);
        for (UserSession* s : {&shown, &hidden}) advanceTo(*s, at);
        EXPECT_EQ(hidden.main().text("编辑框1"), shown.main().text("编辑框1"));
        EXPECT_EQ(hidden.main().text("编辑框6"), shown.main().text("编辑框6"));
        if (at > 201000) {
            EXPECT_EQ(hidden.main().period("时钟2"), 1000);
        }
    }
    EXPECT_EQ(hidden.program.system().warningLog(), shown.program.system().warningLog());
    for (UserSession* s : {&shown, &hidden}) advanceTo(*s, 602000);
    EXPECT_EQ(hidden.program.powerRequests().size(), 1u);
}

}  // namespace
}  // namespace lz
