// What a screen reader reads of the Win32 main window through MSAA: every
// control's name and role, asked for as a screen reader asks
// (AccessibleObjectFromWindow), and the spinners' arrows.

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/model/warning_window_template.h"
#include "ui/win32/wide_text.h"
#include "win32_test_driver.h"
#include "window_contract.h"

namespace lz::test {
namespace {

// The interface's identity from its declaration: the import library of oleacc
// also has a symbol IID_IAccessible, its import stub, which the linker may take
// instead of the GUID.
const IID kAccessible = __uuidof(IAccessible);

struct Read {
    bool found = false;
    std::wstring name;
    std::wstring value;
    LONG role = 0;
    LONG children = 0;
    std::wstring childNames[2];
};

Read readControl(HWND hwnd) {
    Read read;
    IAccessible* object = nullptr;
    const HRESULT hr = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                                  kAccessible, reinterpret_cast<void**>(&object));
    if (FAILED(hr) || !object) return read;
    read.found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (SUCCEEDED(object->get_accName(self, &name)) && name)
        read.name.assign(name, SysStringLen(name));
    SysFreeString(name);
    BSTR value = nullptr;
    if (SUCCEEDED(object->get_accValue(self, &value)) && value)
        read.value.assign(value, SysStringLen(value));
    SysFreeString(value);
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) read.role = role.lVal;
    object->get_accChildCount(&read.children);
    for (LONG i = 1; i <= 2 && i <= read.children; ++i) {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = i;
        BSTR childName = nullptr;
        if (SUCCEEDED(object->get_accName(child, &childName)) && childName)
            read.childNames[i - 1].assign(childName, SysStringLen(childName));
        SysFreeString(childName);
    }
    object->Release();
    return read;
}

class Win32Accessibility : public ::testing::Test {
protected:
    Win32Accessibility() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        driver.system().setEventSink(sink);
        driver.system().loadWindow(ui::mainWindowTemplate(), false);
        window = driver.win32().win32Window(ui::kMainWindowName);
        if (!window) throw std::logic_error("no main window");
        driver.settle();
    }
    ~Win32Accessibility() override { CoUninitialize(); }

    Win32Driver driver;
    RecordingSink sink{driver};
    ui::win32::Win32Window* window = nullptr;
};

TEST_F(Win32Accessibility, EveryControlIsReadByANameOfItsOwn) {
    // The role is the system's; under Wine a list's is a plain client's, so
    // the lists' roles go unchecked here (0).
    struct Case {
        const char* control;
        const wchar_t* name;
        LONG role;
    };
    const Case cases[] = {
        {"组合框1", L"动作", 0},
        {"编辑框2", L"在…后", ROLE_SYSTEM_TEXT},
        {"调节器1", L"在…后增减", 0},
        {"组合框2", L"小时后/分钟后/秒后", 0},
        {"编辑框3", L"时", ROLE_SYSTEM_TEXT},
        {"调节器2", L"时增减", 0},
        {"编辑框4", L"分", ROLE_SYSTEM_TEXT},
        {"调节器3", L"分增减", 0},
        {"组合框3", L"上午/下午", 0},
        {"编辑框6", L"当前时间", ROLE_SYSTEM_TEXT},
        {"编辑框1", L"剩余时间", ROLE_SYSTEM_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const Read read = readControl(window->controlHandle(c.control));
        ASSERT_TRUE(read.found);
        EXPECT_EQ(read.name, c.name);
        if (c.role != 0) {
            EXPECT_EQ(read.role, c.role);
        }
    }
}

// Captioned controls keep the name the system gives them: their caption.
TEST_F(Win32Accessibility, CaptionedControlsAreReadByTheirCaptions) {
    for (const char* control : {"单选框1", "单选框2", "选择框2", "按钮1", "按钮2", "按钮5"}) {
        SCOPED_TRACE(control);
        const Read read = readControl(window->controlHandle(control));
        ASSERT_TRUE(read.found);
        std::wstring caption = ui::win32::toWide(window->text(control));
        std::erase(caption, L'&');
        EXPECT_EQ(read.name, caption);
    }
}

// Where the system gives a spinner's arrows as its children, they are read as
// 增加 (the upper) and 减少 (the lower).
TEST_F(Win32Accessibility, SpinnerArrowsAreNamedWhereTheSystemShowsThem) {
    for (const char* spinner : {"调节器1", "调节器2", "调节器3"}) {
        SCOPED_TRACE(spinner);
        const Read read = readControl(window->controlHandle(spinner));
        ASSERT_TRUE(read.found);
        if (read.children < 2) {
            std::printf("%s: the system shows no arrows as children\n", spinner);
            continue;
        }
        EXPECT_EQ(read.childNames[0] + L"," + read.childNames[1], L"增加,减少");
    }
}

// The about window's text, appeal and contact line are read by what they show
// (the about window is modal: it is read while its loop runs).
TEST_F(Win32Accessibility, TheAboutWindowsTextsAreReadByWhatTheyShow) {
    bool opened = false;
    driver.openModal(ui::aboutWindowTemplate(), [&] {
        ui::win32::Win32Window* about = driver.win32().win32Window(ui::kAboutWindowName);
        ASSERT_NE(about, nullptr);
        opened = true;
        for (const char* label : {"透明标签1", "标签1", "标签2"}) {
            SCOPED_TRACE(label);
            const Read read = readControl(about->controlHandle(label));
            ASSERT_TRUE(read.found);
            EXPECT_EQ(read.role, ROLE_SYSTEM_STATICTEXT);
            std::wstring shown = ui::win32::toWide(about->text(label));
            EXPECT_FALSE(read.name.empty());
            EXPECT_EQ(read.name, shown);
        }
        driver.close(*about);
    });
    EXPECT_TRUE(opened);
}

// Accessibility events raised in this process, as a screen reader hooked to it
// receives them.
struct SeenWinEvent {
    DWORD event;
    HWND hwnd;
};
std::vector<SeenWinEvent>& winEvents() {
    static std::vector<SeenWinEvent> seen;
    return seen;
}
void CALLBACK recordWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                             DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) winEvents().push_back({event, hwnd});
}

class WinEventHook {
public:
    WinEventHook(DWORD first, DWORD last)
        : hook_(SetWinEventHook(first, last, nullptr, recordWinEvent, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT)) {
        winEvents().clear();
    }
    ~WinEventHook() {
        if (hook_) UnhookWinEvent(hook_);
    }
    WinEventHook(const WinEventHook&) = delete;
    WinEventHook& operator=(const WinEventHook&) = delete;
    bool installed() const { return hook_ != nullptr; }
    static std::size_t count(DWORD event, HWND hwnd) {
        std::size_t n = 0;
        for (const SeenWinEvent& e : winEvents()) n += e.event == event && e.hwnd == hwnd;
        return n;
    }

private:
    HWINEVENTHOOK hook_;
};

// A screen reader reads out an alert when it appears without the focus
// moving to it; Alt+Tab reaches it although its owner has no taskbar entry.
TEST_F(Win32Accessibility, TheWarningWindowIsAnAlertAnnouncedWhenItAppears) {
    SetForegroundWindow(window->handle());
    SetActiveWindow(window->handle());
    driver.settle();
    WinEventHook hook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT);
    ASSERT_TRUE(hook.installed());
    const ui::WarningNotice notice{"\xe1\xb0\xd6\xdb", "\xb9\xd8\xbb\xfa", 60, "c", "p", "d"};
    driver.system().showWarning(*window, "时钟2", notice);
    ui::win32::Win32Window* warning = driver.win32().win32Window(ui::kWarningWindowName);
    ASSERT_NE(warning, nullptr);
    EXPECT_NE(GetActiveWindow(), warning->handle());  // the focus stays where it was
    driver.settle();
    EXPECT_EQ(WinEventHook::count(EVENT_SYSTEM_ALERT, warning->handle()), 1u);
    EXPECT_EQ(WinEventHook::count(EVENT_SYSTEM_ALERT, window->handle()), 0u);
    const Read read = readControl(warning->handle());
    ASSERT_TRUE(read.found);
    EXPECT_EQ(read.role, ROLE_SYSTEM_ALERT);
    EXPECT_EQ(read.name, L"岚舟");
    EXPECT_TRUE(GetWindowLongPtrW(warning->handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    // The count goes on without a new announcement.
    driver.advance(3000);
    EXPECT_EQ(WinEventHook::count(EVENT_SYSTEM_ALERT, warning->handle()), 1u);

    // Enter presses the warning's focused button (here the sink only records
    // the click; the program's handler would answer the warning).
    HWND cancel = warning->controlHandle(kWarningCancelButton);
    SetActiveWindow(warning->handle());
    SetFocus(cancel);
    PostMessageW(cancel, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(cancel, WM_CHAR, VK_RETURN, 1);
    PostMessageW(cancel, WM_KEYUP, VK_RETURN, 0xC0000001);
    driver.settle();
    EXPECT_EQ(sink.of(ui::Event::Clicked, std::string(kWarningCancelButton)).size(), 1u);
}

// The system says nothing when a closed drop-down list's item changes; the
// program tells it as the list's value change, for each of the three lists.
// A screen reader then reads the label it is named by and its value, the item.
TEST_F(Win32Accessibility, EveryChangeOfAListsItemIsToldAsAValueChange) {
    WinEventHook hook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE);
    ASSERT_TRUE(hook.installed());
    struct Case {
        const char* list;
        const wchar_t* name;
        const wchar_t* next;
    };
    const Case cases[] = {
        {"组合框1", L"动作", L"重启"},
        {"组合框2", L"小时后/分钟后/秒后", L"分钟后"},
        {"组合框3", L"上午/下午", L"下午"},
    };
    for (const Case& c : cases) {
        const char* list = c.list;
        SCOPED_TRACE(list);
        HWND box = window->controlHandle(list);
        EnableWindow(box, TRUE);
        SendMessageW(box, CB_SETCURSEL, 0, 0);
        driver.settle();
        const std::size_t before = WinEventHook::count(EVENT_OBJECT_VALUECHANGE, box);
        SetFocus(box);
        SendMessageW(box, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageW(box, WM_KEYUP, VK_DOWN, 0xC0000001);
        driver.settle();
        EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 1);
        EXPECT_GE(WinEventHook::count(EVENT_OBJECT_VALUECHANGE, box), before + 1);
        const Read read = readControl(box);
        EXPECT_EQ(read.name, c.name);
        EXPECT_EQ(read.value, c.next);
    }
}

}  // namespace
}  // namespace lz::test
