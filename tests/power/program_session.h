#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/conversions.h"
#include "gbk.h"
#include "power/system_power_action.h"
#include "run_events.h"
#include "ui/memory/memory_program.h"

namespace lz::power::test {

// The program as the user drives it, with the system's own power requests:
// they reach whatever this process has as its system bus (a private one), and
// their outcomes come back through the event loop.
struct ProgramSession {
    using Done = std::function<void(PowerOutcome)>;

    ProgramSession() {
        program.start();
        window = program.mainWindow();
    }

    // A one-second countdown of the action at `actionItem` (0 关机 .. 4 冬眠),
    // started: it fires 3 s after the click.
    void startInOneSecond(int actionItem) {
        ASSERT_TRUE(window->select("组合框1", actionItem));
        ASSERT_TRUE(window->type("编辑框2", "1"));
        ASSERT_TRUE(window->select("组合框2", 2));  // 秒后
        ASSERT_TRUE(window->click("按钮1"));
    }
    void startRestartInOneSecond() { startInOneSecond(1); }

    bool outcomesArrive(std::size_t count = 1) {
        return runEventsUntil([&] { return outcomes.size() >= count; }, std::chrono::seconds(10));
    }
    bool outcomeArrives() { return outcomesArrive(1); }
    const std::vector<ui::ShownMessage>& messages() { return program.system().messages(); }

    SystemPowerRequests power;
    std::vector<PowerOutcome> outcomes;
    ui::MemoryProgram program{makeDateTime(2013, 10, 24, 20, 45, 59),
                              [this](int code, bool force, Done done) {
                                  power.request(code, force, [this, done](PowerOutcome outcome) {
                                      outcomes.push_back(outcome);
                                      if (done) done(outcome);
                                  });
                              }};
    ui::MemoryWindow* window = nullptr;
};

// A warning as the program shows it, from UTF-8.
inline ui::ShownMessage warningOf(const std::string& text) {
    return {lz::test::gbk(text), 48, lz::test::gbk("警告")};
}

// True when `text` (GBK) holds no Latin letter: no sentence of the system's in English.
// A byte of 0x80 or above starts a two-byte character, whose second byte may
// look like a letter.
inline bool hasNoLatinLetter(const Text& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
            ++i;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return false;
    }
    return true;
}

}  // namespace lz::power::test
