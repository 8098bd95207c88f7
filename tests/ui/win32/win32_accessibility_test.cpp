// What a screen reader reads of the Win32 main window through MSAA: every
// control's name and role, asked for as a screen reader asks
// (AccessibleObjectFromWindow), and the spinners' arrows.

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "ui/model/main_window_template.h"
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

}  // namespace
}  // namespace lz::test
