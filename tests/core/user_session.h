#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/conversions.h"
#include "ui/memory/memory_program.h"

namespace lz::test {

// The whole program in memory, started, with its main window at hand: what a
// user sees and does, on a virtual clock.
struct UserSession {
    explicit UserSession(DateTime start) : program(start) {
        program.start();
        window = program.mainWindow();
    }

    ui::MemoryWindow& main() { return *window; }
    void advanceSeconds(double seconds) {
        program.advance(static_cast<std::int64_t>(seconds * 1000));
    }

    ui::MemoryProgram program;
    ui::MemoryWindow* window = nullptr;
};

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

}  // namespace lz::test
