#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/conversions.h"
#include "core/schedule_status.h"
#include "gbk.h"
#include "ui/memory/memory_program.h"

namespace lz::test {

// The whole program in memory, started, with its main window at hand: what a
// user sees and does, on a virtual clock.
class UserSession {
public:
    explicit UserSession(DateTime start) : program(start) {
        program.start();
        main_ = program.mainWindow();
    }

    // The main window the program opened; it stays readable after it has gone.
    ui::MemoryWindow& main() { return existing(main_, "main"); }
    ui::MemoryWindow& about() { return existing(program.aboutWindow(), "about"); }
    ui::MemoryWindowSystem& windows() { return program.system(); }

    void advanceSeconds(double seconds) {
        program.advance(static_cast<std::int64_t>(seconds * 1000));
    }
    // Close box: the main window goes to the tray.
    void closeToTray() { main().requestClose(); }
    // Right click on the tray icon, then the entry.
    bool chooseFromTray(std::string_view entry) {
        return main().trayEvent(3) && main().choose(entry);
    }

    ui::MemoryProgram program;

private:
    static ui::MemoryWindow& existing(ui::MemoryWindow* w, const char* which) {
        if (!w) throw std::logic_error(std::string("the ") + which + " window is not open");
        return *w;
    }

    ui::MemoryWindow* main_ = nullptr;
};

// A test on the program started at 2013-10-24 20:45:59.
class ProgramTest : public ::testing::Test, public UserSession {
protected:
    ProgramTest() : UserSession(makeDateTime(2013, 10, 24, 20, 45, 59)) {}
};

// What the running program reports of one schedule now.
inline ScheduleStatus statusOf(UserSession& s, Schedule schedule) {
    return s.program.handlers().scheduleStatus().at(indexOf(schedule));
}

// Item indexes of the main window's lists.
inline constexpr int kHoursItem = 0, kMinutesItem = 1, kSecondsItem = 2;
inline constexpr int kMorningItem = 0, kAfternoonItem = 1;
inline constexpr int kShutDownItem = 0, kStandbyItem = 3, kHibernateItem = 4;

// A countdown of `amount` in the unit at `unitItem` of 组合框2, started.
inline void startCountdown(UserSession& s, const char* amount, int unitItem) {
    ASSERT_TRUE(s.main().type("编辑框2", amount));
    ASSERT_TRUE(s.main().select("组合框2", unitItem));
    ASSERT_TRUE(s.main().click("按钮1"));
}

// An at-time schedule for `hour` (the half of the day at `halfDayItem` of
// 组合框3) and `minute`, started.
inline void startAtTime(UserSession& s, const char* hour, int halfDayItem, const char* minute) {
    ASSERT_TRUE(s.main().click("单选框2"));
    ASSERT_TRUE(s.main().type("编辑框3", hour));
    ASSERT_TRUE(s.main().select("组合框3", halfDayItem));
    ASSERT_TRUE(s.main().type("编辑框4", minute));
    ASSERT_TRUE(s.main().click("按钮1"));
}

// 编辑框1's text for a remaining time given as "0小时0分1秒".
inline Text remaining(const char* hms) { return gbk(std::string("剩余时间:") + hms); }

}  // namespace lz::test
