// The keyboard in the Win32 realisation: Tab and Shift+Tab in the model's
// reading order from 组合框1, Enter pressing no button, Space pressing the
// focused one.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/clock.h"
#include "ui/model/focus_order.h"
#include "ui/model/main_window_template.h"
#include "ui/model/program_handlers.h"
#include "win32_test_driver.h"
#include "window_contract.h"

namespace lz::test {
namespace {

using ui::Event;

class Win32Keyboard : public ::testing::Test {
protected:
    Win32Keyboard() {
        driver.system().setEventSink(sink);
        driver.system().loadWindow(ui::mainWindowTemplate(), false);
        window = driver.win32().win32Window(ui::kMainWindowName);
        if (!window) throw std::logic_error("no main window");
        SetForegroundWindow(window->handle());
        SetActiveWindow(window->handle());
        driver.settle();
    }
    ~Win32Keyboard() override { pressShift(false); }

    // The key as the system queues it for the focused control.
    void press(WPARAM key) {
        HWND target = GetFocus();
        PostMessageW(target, WM_KEYDOWN, key, 1);
        if (key == VK_RETURN || key == VK_SPACE) PostMessageW(target, WM_CHAR, key, 1);
        PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        driver.settle();
    }

    static void pressShift(bool down) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }

    std::string focused() const {
        HWND focus = GetFocus();
        for (const ui::ControlTemplate& c : ui::mainWindowTemplate().controls) {
            if (HWND h = window->controlHandle(c.name); h && h == focus) return c.name;
        }
        return focus ? "another window" : "no window";
    }

    // The model's Tab stops that are usable now, in its order.
    std::vector<std::string> tabStops() const {
        std::vector<std::string> out;
        for (const ui::ControlTemplate* c : ui::focusOrder(ui::mainWindowTemplate())) {
            HWND h = window->controlHandle(c->name);
            if (IsWindowEnabled(h) && ui::isTabStop(*c, window->checked(c->name) == 1))
                out.push_back(c->name);
        }
        return out;
    }

    std::vector<std::string> tabRound(std::size_t steps) {
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < steps; ++i) {
            press(VK_TAB);
            seen.push_back(focused());
        }
        return seen;
    }

    Win32Driver driver;
    RecordingSink sink{driver};
    ui::win32::Win32Window* window = nullptr;
};

TEST_F(Win32Keyboard, TheWindowOpensWithTheFocusOnTheActionList) {
    EXPECT_EQ(focused(), "组合框1");
}

TEST_F(Win32Keyboard, TabGoesInReadingOrderAndShiftTabBack) {
    std::vector<std::string> expected = tabStops();
    ASSERT_EQ(expected.front(), "组合框1");
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(tabRound(expected.size()), expected);
    EXPECT_EQ(focused(), "组合框1");

    pressShift(true);
    std::vector<std::string> back(expected.rbegin() + 1, expected.rend());
    back.push_back(expected.back());
    EXPECT_EQ(tabRound(back.size()), back);
    pressShift(false);
    // Passing over a radio button never checks it: the mode stays.
    EXPECT_EQ(window->checked("单选框1"), 1);
    EXPECT_EQ(sink.of(Event::Clicked).size(), 0u);
}

TEST_F(Win32Keyboard, InAtTimeModeTheCheckedRadioButtonIsTheGroupsStop) {
    driver.click(*window, "单选框2");
    // What the mode switch does; this sink runs no handlers.
    for (const char* input : {"编辑框2", "调节器1", "组合框2"}) window->setEnabled(input, false);
    for (const char* input : {"编辑框3", "调节器2", "编辑框4", "调节器3", "组合框3"})
        window->setEnabled(input, true);
    SetFocus(window->controlHandle("组合框1"));
    std::vector<std::string> expected = tabStops();
    ASSERT_EQ(expected[1], "单选框2");
    ASSERT_EQ(expected[2], "编辑框3");
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    EXPECT_EQ(tabRound(expected.size()), expected);
}

// The arrows move within the radio group and check the button they reach, as a
// click does; the mode switch hears it.
TEST_F(Win32Keyboard, ArrowsMoveWithinTheRadioGroupAndCheck) {
    press(VK_TAB);
    ASSERT_EQ(focused(), "单选框1");
    press(VK_DOWN);
    EXPECT_EQ(focused(), "单选框2");
    EXPECT_EQ(window->checked("单选框2"), 1);
    EXPECT_EQ(window->checked("单选框1"), 0);
    EXPECT_EQ(sink.of(Event::Clicked, "单选框2").size(), 1u);
    press(VK_UP);
    EXPECT_EQ(focused(), "单选框1");
    EXPECT_EQ(window->checked("单选框1"), 1);
    press(VK_RIGHT);  // round the group of two
    EXPECT_EQ(focused(), "单选框2");
}

// Reached with Tab, a push button is no default button: Enter leaves the focus
// where it is and presses nothing; Space presses it.
TEST_F(Win32Keyboard, EnterOnATabbedToButtonPressesNothingAndSpacePressesIt) {
    for (int i = 0; i < 20 && focused() != "按钮1"; ++i) press(VK_TAB);
    ASSERT_EQ(focused(), "按钮1");
    press(VK_RETURN);
    EXPECT_EQ(focused(), "按钮1");
    EXPECT_EQ(sink.of(Event::Clicked).size(), 0u);
    EXPECT_EQ(sink.of(Event::CanClose).size(), 0u);
    EXPECT_EQ(GetWindowLongW(window->controlHandle("按钮1"), GWL_STYLE) & 0x0F, BS_PUSHBUTTON);

    // Nor when the dialog manager has made it the default button, as it does
    // to a push button it moves the focus to.
    SendMessageW(window->controlHandle("按钮1"), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    press(VK_RETURN);
    EXPECT_EQ(sink.of(Event::Clicked).size(), 0u);

    press(VK_SPACE);
    EXPECT_EQ(sink.of(Event::Clicked, "按钮1").size(), 1u);
}

// Whether any pixel of the control, its border included, is in the focus
// colour; read from a copy of the control's window surface.
bool showsFocusColour(HWND hwnd) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    RECT r;
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetWindowDC(hwnd);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    bool found = false;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height && !found; ++i) found = (pixels[i] & 0xffffff) == 0x0046d5;
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(hwnd, screen);
    return found;
}

// In the XP look every control the focus can reach shows it in the scheme's
// focus colour while it has it, and not otherwise.
TEST_F(Win32Keyboard, EveryFocusableControlShowsItsFocusInTheXpLook) {
    driver.system().setVisualStyle(1);
    driver.settle();
    for (const ui::ControlTemplate* c : ui::focusOrder(ui::mainWindowTemplate())) {
        HWND h = window->controlHandle(c->name);
        if (!IsWindowEnabled(h)) continue;
        SCOPED_TRACE(c->name);
        SetFocus(h);
        driver.settle();
        ASSERT_EQ(GetFocus(), h);
        EXPECT_TRUE(showsFocusColour(h));
        SetFocus(window->controlHandle(c->name == "按钮2" ? "按钮1" : "按钮2"));
        driver.settle();
        EXPECT_FALSE(showsFocusColour(h));
    }
}

// End, Backspace, "30" in 编辑框2 with the program's own rules: the emptied
// box is refilled with "1" at once, selected, so the keys replace it ("30",
// not "301").
TEST(Win32Typing, TypingAfterTheRefilledOneReplacesIt) {
    Win32Driver driver;
    SystemClock clock;
    ui::ProgramHandlers handlers(driver.system(), clock,
                                 [](int, bool, std::function<void(PowerOutcome)> done) {
                                     if (done) done(PowerOutcome::acceptance());
                                 });
    driver.system().setEventSink(handlers);
    driver.system().loadWindow(ui::mainWindowTemplate(), false);
    ui::win32::Win32Window* main = driver.win32().win32Window(ui::kMainWindowName);
    ASSERT_NE(main, nullptr);
    HWND edit = main->controlHandle("编辑框2");
    ASSERT_NE(edit, nullptr);
    SetForegroundWindow(main->handle());
    SetFocus(edit);
    SendMessageW(edit, WM_KEYDOWN, VK_END, 1);
    SendMessageW(edit, WM_KEYUP, VK_END, 0xC0000001);
    SendMessageW(edit, WM_CHAR, VK_BACK, 1);
    driver.settle();
    EXPECT_EQ(main->text("编辑框2"), "1");
    DWORD from = 0, to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 1u);
    for (wchar_t key : {L'3', L'0'}) SendMessageW(edit, WM_CHAR, key, 1);
    driver.settle();
    EXPECT_EQ(main->text("编辑框2"), "30");
}

}  // namespace
}  // namespace lz::test
