// The start routine every entry point calls.

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "core/conversions.h"
#include "ui/app/program_start.h"
#include "ui/memory/memory_window_system.h"
#include "ui/model/main_window_template.h"

namespace lz::test {
namespace {

// A window system on which no window can be created; it records its boxes.
class NoWindows final : public ui::WindowRegistry {
public:
    std::vector<ui::ShownMessage> boxes;
    bool trayAvailable() const override { return true; }

protected:
    std::unique_ptr<ui::RegisteredWindow> createWindow(const ui::WindowPlan&, bool, bool) override {
        return nullptr;
    }
    void showMessageBox(const Text& text, int flags, const Text& title) override {
        boxes.push_back({text, flags, title});
    }
    void runNestedLoop(ui::NestedLoop&) override {}
    void quitNestedLoop(ui::NestedLoop&) override {}
    void post(std::function<void()>) override {}
    void exitLoop(int) override {}
    void switchXpLook(bool) override {}
};

void neverCalled(int, bool, std::function<void(PowerOutcome)>) {
    ADD_FAILURE() << "no power request at start-up";
}

TEST(ProgramStart, MainWindowThatCannotBeCreatedGivesTheErrorBoxAndMinusOne) {
    NoWindows windows;
    const ui::VirtualClock clock(0.0);
    bool loopEntered = false;
    const int code = app::runProgram(windows, clock, neverCalled, [&] {
        loopEntered = true;
        return 0;
    });
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(loopEntered);
    const std::vector<ui::ShownMessage> expected{
        {app::kStartupFailure, ui::kIconError, app::kStartupFailureTitle}};
    EXPECT_EQ(windows.boxes, expected);
}

// The handlers are wired before the main window loads: its created event
// switches the XP-like look on, and the loop's result is the exit code.
TEST(ProgramStart, WiresTheHandlersLoadsTheMainWindowAndRunsTheLoop) {
    ui::VirtualClock clock(makeDateTime(2013, 10, 24, 20, 45, 59));
    ui::MemoryWindowSystem windows(clock);
    bool mainWindowShownInLoop = false;
    const int code = app::runProgram(windows, clock, neverCalled, [&] {
        const ui::MemoryWindow* main = windows.window(ui::kMainWindowName);
        mainWindowShownInLoop = main && main->isVisible();
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(mainWindowShownInLoop);
    EXPECT_TRUE(windows.xpLookOn());
    EXPECT_TRUE(windows.messages().empty());
}

// The main window's table with one fault; the program must not start on it.
ui::WindowTemplate brokenMainWindow(const std::function<void(ui::WindowTemplate&)>& breakIt) {
    ui::WindowTemplate tmpl = ui::mainWindowTemplate();
    breakIt(tmpl);
    return tmpl;
}

ui::Binding& bindingOf(ui::WindowTemplate& tmpl, std::string_view handler) {
    for (ui::Binding& b : tmpl.bindings) {
        if (b.handler == handler) return b;
    }
    throw std::logic_error("no binding of " + std::string(handler));
}

// Found when the window is created, before anything of it exists: a misspelt
// handler, a binding to a control the table lacks, a control outside any
// parent that can hold it.
TEST(ProgramStart, MainWindowThatCannotBeRealisedEndsStartUpWithMinusOne) {
    struct Case {
        const char* what;
        std::function<void(ui::WindowTemplate&)> breakIt;
        const char* named;  // the refusal names this
    };
    const Case cases[] = {
        {"a misspelt handler",
         [](ui::WindowTemplate& t) { bindingOf(t, "onClockTick").handler = "onClockTik"; },
         "onClockTik"},
        {"a binding to a control the table lacks",
         [](ui::WindowTemplate& t) { bindingOf(t, "onStartStopClick").source = "按钮9"; }, "按钮9"},
        {"a control in a parent the table lacks",
         [](ui::WindowTemplate& t) { t.controls.back().parent = "分组框9"; }, "分组框9"},
        {"a control in a button",
         [](ui::WindowTemplate& t) { t.controls.back().parent = std::string(kExitButton); },
         "按钮2"},
    };
    for (const Case& c : cases) {
        const ui::WindowTemplate broken = brokenMainWindow(c.breakIt);
        ui::VirtualClock clock(0.0);
        ui::MemoryWindowSystem windows(clock);
        bool loopEntered = false;
        const int code = app::runProgram(
            windows, clock, neverCalled,
            [&] {
                loopEntered = true;
                return 0;
            },
            broken);
        EXPECT_EQ(code, -1) << c.what;
        EXPECT_FALSE(loopEntered) << c.what;
        EXPECT_TRUE(windows.liveWindows().empty()) << c.what;
        const std::vector<ui::ShownMessage> expected{
            {app::kStartupFailure, ui::kIconError, app::kStartupFailureTitle}};
        EXPECT_EQ(windows.messages(), expected) << c.what;
        ASSERT_EQ(windows.refusals().size(), 1u) << c.what;
        EXPECT_EQ(windows.refusals()[0].window, ui::kMainWindowName) << c.what;
        EXPECT_NE(windows.refusals()[0].reason.find(c.named), std::string::npos)
            << c.what << ": " << windows.refusals()[0].reason;
    }
}

#if defined(__GLIBC__)
TEST(ProgramStart, FloatingPointDefaultsMaskEveryException) {
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
    std::fesetround(FE_UPWARD);
    app::resetFloatingPointEnvironment();
    EXPECT_EQ(fegetexcept(), 0);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    volatile double zero = 0.0;
    EXPECT_TRUE(1.0 / zero > 1e308) << "division by zero gives infinity instead of trapping";
}
#elif defined(_WIN32)
TEST(ProgramStart, FloatingPointDefaultsMaskEveryException) {
    // Unmasked, as a DLL loaded into the process may leave them.
    unsigned int control = 0;
    _controlfp_s(&control, 0, _MCW_EM);
    std::fesetround(FE_UPWARD);
    app::resetFloatingPointEnvironment();
    _controlfp_s(&control, 0, 0);
    EXPECT_EQ(control & _MCW_EM, unsigned(_MCW_EM));
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    volatile double zero = 0.0;
    EXPECT_TRUE(1.0 / zero > 1e308) << "division by zero gives infinity instead of trapping";
}
#endif

}  // namespace
}  // namespace lz::test
