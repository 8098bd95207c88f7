// The Win32 realisation against the templates and the platform's own rules:
// classes, styles, places and fonts walked from the tables, texts through code
// page 936, the owner relations, typing limits in GBK bytes, the spinner's
// default range, keys, the end-of-session answer, the tray menu and the
// XP-like drawing (message boxes included).

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/model/warning_placement.h"
#include "ui/model/warning_window_template.h"
#include "ui/win32/control_factory.h"
#include "ui/win32/wrapped_label.h"
#include "win32_test_driver.h"
#include "window_contract.h"

namespace lz::test {
namespace {

using ui::ControlKind;
using ui::Event;

std::wstring className(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

std::wstring wideText(HWND hwnd) {
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

class Win32Window : public ::testing::Test {
protected:
    Win32Window() { driver.system().setEventSink(sink); }

    ui::win32::Win32Window& load(const ui::WindowTemplate& tmpl, bool modal = false) {
        driver.system().loadWindow(tmpl, modal);
        auto* w = driver.win32().win32Window(tmpl.name);
        if (!w) throw std::logic_error("no window " + tmpl.name);
        return *w;
    }

    // The can-be-closed handler answers false from now on.
    void refuseClose() {
        sink.onEvent = [](ui::Window&, std::string_view, Event event, int) {
            return event != Event::CanClose;
        };
    }

    Win32Driver driver;
    RecordingSink sink{driver};
};

const wchar_t* expectedClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
        case ControlKind::GroupBox: return L"Button";
        case ControlKind::EditBox: return L"Edit";
        case ControlKind::ComboBox: return L"ComboBox";
        case ControlKind::Spinner: return L"msctls_updown32";
        case ControlKind::Label:
        case ControlKind::TransparentLabel:
        case ControlKind::PictureBox: return L"Static";
        case ControlKind::Browser: return L"SysLink";
        case ControlKind::Timer: break;
    }
    return L"";
}

// Every control of both templates: its class, its parent, its place in the
// parent's client area, its size and its enabled state come from the table.
TEST_F(Win32Window, ControlsStandWhereTheirTemplatesPutThem) {
    for (const ui::WindowTemplate* tmpl : {&ui::mainWindowTemplate(), &ui::aboutWindowTemplate()}) {
        ui::win32::Win32Window& w = load(*tmpl);
        for (const ui::ControlTemplate& c : tmpl->controls) {
            SCOPED_TRACE(c.name);
            HWND hwnd = w.controlHandle(c.name);
            if (c.kind == ControlKind::Timer) {
                EXPECT_EQ(hwnd, nullptr);
                continue;
            }
            ASSERT_NE(hwnd, nullptr);
            EXPECT_EQ(className(hwnd), expectedClass(c.kind));
            HWND parent = c.parent.empty() ? w.handle() : w.controlHandle(c.parent);
            EXPECT_EQ(GetParent(hwnd), parent);
            RECT r;
            GetWindowRect(hwnd, &r);
            MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_EQ(r.left, c.x);
            EXPECT_EQ(r.top, c.y);
            EXPECT_EQ(r.right - r.left, c.width);
            // A drop-down list's window is its closed box, as high as the
            // table says; the list opens under it, at most 160 pixels down
            // from the box's top, showing every entry.
            EXPECT_EQ(r.bottom - r.top, c.height);
            if (c.kind == ControlKind::ComboBox && c.enabled) {
                SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
                COMBOBOXINFO info{};
                info.cbSize = sizeof info;
                GetComboBoxInfo(hwnd, &info);
                RECT opened, closed;
                GetWindowRect(info.hwndList, &opened);
                GetWindowRect(hwnd, &closed);
                EXPECT_LE(opened.bottom - closed.top, ui::kPickListTotalHeight);
                RECT inside;
                GetClientRect(info.hwndList, &inside);
                const LRESULT itemHeight = SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0);
                EXPECT_GE(inside.bottom, itemHeight * LRESULT(c.items.size()));
                SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
            }
            EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, c.enabled);
        }
        driver.win32().requestDestroy(w);
        driver.settle();
    }
}

TEST_F(Win32Window, ControlsAreTheStandardKindsTheirTemplatesName) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    auto buttonType = [&](const char* name) {
        return GetWindowLongW(w.controlHandle(name), GWL_STYLE) & BS_TYPEMASK;
    };
    EXPECT_EQ(buttonType("按钮1"), BS_PUSHBUTTON);
    EXPECT_EQ(buttonType("分组框1"), BS_GROUPBOX);
    EXPECT_EQ(buttonType("选择框2"), BS_AUTOCHECKBOX);
    EXPECT_EQ(buttonType("单选框1"), BS_AUTORADIOBUTTON);
    EXPECT_EQ(GetWindowLongW(w.controlHandle("组合框1"), GWL_STYLE) & 3, CBS_DROPDOWNLIST);

    // No buddy and the default range; presses leave the position as it was.
    HWND spinner = w.controlHandle("调节器1");
    EXPECT_EQ(SendMessageW(spinner, UDM_GETBUDDY, 0, 0), 0);
    int minimum = -1, maximum = -1;
    SendMessageW(spinner, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum),
                 reinterpret_cast<LPARAM>(&maximum));
    EXPECT_EQ(minimum, 100);
    EXPECT_EQ(maximum, 0);
    const LRESULT before = SendMessageW(spinner, UDM_GETPOS32, 0, 0);
    driver.pressArrow(w, "调节器1", +1);
    driver.pressArrow(w, "调节器1", -1);
    driver.pressArrow(w, "调节器1", -1);
    EXPECT_EQ(SendMessageW(spinner, UDM_GETPOS32, 0, 0), before);
    EXPECT_EQ(sink.of(Event::ArrowPressed, "调节器1").size(), 3u);

    // Item values live with the items.
    HWND list = w.controlHandle("组合框2");
    EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, 2, 0), 1);
    EXPECT_EQ(w.itemValueAt("组合框2", 0), 3600);
}

// The texts are GBK in the program and UTF-16 on the screen, through code page
// 936 whatever the system's own code page.
TEST_F(Win32Window, TextsCrossThroughCodePage936) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    EXPECT_EQ(wideText(w.handle()), L"岚舟 v5.0");
    EXPECT_EQ(wideText(w.controlHandle("编辑框1")), L"定时器已停止");
    HWND list = w.controlHandle("组合框1");
    wchar_t item[16] = {};
    SendMessageW(list, CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(std::wstring(item), L"冬眠");

    // Back: what the user typed reads as GBK.
    SetWindowTextW(w.controlHandle("编辑框6"), L"剩余时间:");
    EXPECT_EQ(w.text("编辑框6"), "\xca\xa3\xd3\xe0\xca\xb1\xbc\xe4\x3a");
    // A character GBK lacks is no look-alike.
    EXPECT_EQ(ui::win32::toGbk(L"\u0e01"), "?");
    EXPECT_EQ(ui::win32::toWide("\xa3\xb1\xa3\xb2"), L"１２");
}

TEST_F(Win32Window, FontsComeFromTheTables) {
    ui::win32::Win32Window& main = load(ui::mainWindowTemplate());
    struct Case {
        const char* control;
        const wchar_t* face;
        int height;
        int weight;
    };
    for (const Case& c : {Case{"按钮2", L"宋体", 12, 400}, Case{"按钮5", L"宋体", 12, 400},
                          Case{"编辑框1", L"新宋体", 14, 700}}) {
        SCOPED_TRACE(c.control);
        LOGFONTW font{};
        GetObjectW(
            reinterpret_cast<HFONT>(SendMessageW(main.controlHandle(c.control), WM_GETFONT, 0, 0)),
            sizeof font, &font);
        EXPECT_EQ(std::wstring(font.lfFaceName), c.face);
        EXPECT_EQ(font.lfHeight, -c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
    }
    // Without a font in the table: the platform's default GUI font.
    EXPECT_EQ(
        reinterpret_cast<HGDIOBJ>(SendMessageW(main.controlHandle("按钮1"), WM_GETFONT, 0, 0)),
        GetStockObject(DEFAULT_GUI_FONT));
}

// The title bars show the icons compiled into the program, and the controls are
// those of common controls 6 that the manifest asks for (only they know
// BCM_GETIDEALSIZE).
TEST_F(Win32Window, IconsAndCommonControls6ComeFromTheProgramsResources) {
    ui::win32::Win32Window& main = load(ui::mainWindowTemplate());
    EXPECT_NE(SendMessageW(main.handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(main.handle(), WM_GETICON, ICON_SMALL, 0), 0);
    SIZE ideal{};
    EXPECT_TRUE(SendMessageW(main.controlHandle("按钮1"), BCM_GETIDEALSIZE, 0,
                             reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
    driver.openModal(ui::aboutWindowTemplate(), [&] {
        auto* about = driver.win32().win32Window(ui::aboutWindowTemplate().name);
        ASSERT_NE(about, nullptr);
        EXPECT_NE(SendMessageW(about->handle(), WM_GETICON, ICON_BIG, 0), 0);
        driver.close(*about);
    });
}

// The main window has no owner and a taskbar button; the hidden owner is an
// invisible tool window of no size that owns the modal about window.
TEST_F(Win32Window, TheHiddenOwnerOwnsTheModalWindowAndNeverShows) {
    ui::win32::Win32Window& main = load(ui::mainWindowTemplate());
    HWND owner = driver.win32().hiddenOwner();
    EXPECT_EQ(GetWindow(main.handle(), GW_OWNER), nullptr);
    const LONG style = GetWindowLongW(main.handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_THICKFRAME));
    RECT frame;
    GetWindowRect(main.handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, 295);
    EXPECT_EQ(frame.bottom - frame.top, 427);
    EXPECT_EQ(frame.left, (GetSystemMetrics(SM_CXSCREEN) - 295) / 2);
    EXPECT_EQ(frame.top, (GetSystemMetrics(SM_CYSCREEN) - 427) / 2);

    bool checked = false;
    driver.openModal(ui::aboutWindowTemplate(), [&] {
        auto* about = driver.win32().win32Window(ui::aboutWindowTemplate().name);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(GetWindow(about->handle(), GW_OWNER), owner);
        EXPECT_FALSE(GetWindowLongW(about->handle(), GWL_STYLE) & WS_MINIMIZEBOX);
        EXPECT_FALSE(IsWindowEnabled(main.handle()));
        checked = true;
        driver.close(*about);
    });
    EXPECT_TRUE(checked);
    EXPECT_TRUE(IsWindowEnabled(main.handle()));

    EXPECT_TRUE(GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT r;
    GetWindowRect(owner, &r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    EXPECT_FALSE(IsWindowVisible(owner));
}

// 编辑框2 takes three GBK bytes of typing: a Chinese character counts twice. A
// longer text the program writes is shown in full.
TEST_F(Win32Window, TypingLimitCountsGbkBytes) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    HWND edit = w.controlHandle("编辑框2");
    auto type = [&](wchar_t ch) {
        SendMessageW(edit, EM_SETSEL, 0x7fff, 0x7fff);
        SendMessageW(edit, WM_CHAR, ch, 1);
        driver.settle();
    };
    w.setText("编辑框2", "");
    type(L'1');
    type(L'\u4e2d');  // 中
    EXPECT_EQ(w.text("编辑框2"), "1\xd6\xd0");
    type(L'2');
    EXPECT_EQ(w.text("编辑框2"), "1\xd6\xd0");
    w.setText("编辑框2", "1000");
    EXPECT_EQ(w.text("编辑框2"), "1000");
    type(L'5');
    EXPECT_EQ(w.text("编辑框2"), "1000");
    EXPECT_EQ(wideText(edit), L"1000");
}

// A paste (the edit box's own replacement of its selection) keeps the first
// characters that fit, a two-byte character whole or not at all; when nothing
// fits the text stays and no event is raised.
TEST_F(Win32Window, PasteKeepsTheFirstCharactersThatFit) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    HWND edit = w.controlHandle("编辑框2");
    struct Case {
        const wchar_t* standing;
        int from, to;  // the selection the paste replaces
        const wchar_t* pasted;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"1", 0, 1, L"12345", L"123"}, {L"1", 1, 1, L"2345", L"123"},
        {L"1", 1, 1, L"中文", L"1中"},  {L"12", 2, 2, L"中", L"12"},
        {L"1", 0, 0, L"234", L"231"},   {L"1", 0, 1, L"5时间", L"5时"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ui::win32::toGbk(c.pasted));
        w.setText("编辑框2", ui::win32::toGbk(c.standing));
        sink.raised.clear();
        SendMessageW(edit, EM_SETSEL, WPARAM(c.from), LPARAM(c.to));
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.pasted));
        driver.settle();
        EXPECT_EQ(wideText(edit), c.expected);
        EXPECT_EQ(w.text("编辑框2"), ui::win32::toGbk(c.expected));
        EXPECT_EQ(sink.of(Event::ContentChanged, "编辑框2").size(),
                  std::wstring(c.expected) == c.standing ? 0u : 1u);
    }
}

TEST_F(Win32Window, EscapeClosesAndEnterPressesNothing) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    refuseClose();
    SetFocus(w.controlHandle("编辑框2"));
    PostMessageW(w.controlHandle("编辑框2"), WM_KEYDOWN, VK_RETURN, 1);
    driver.settle();
    EXPECT_EQ(sink.of(Event::Clicked).size(), 0u);
    EXPECT_EQ(sink.of(Event::CanClose).size(), 0u);
    PostMessageW(w.controlHandle("编辑框2"), WM_KEYDOWN, VK_ESCAPE, 1);
    driver.settle();
    EXPECT_EQ(sink.of(Event::CanClose).size(), 1u);
    EXPECT_NE(driver.win32().window(ui::kMainWindowName), nullptr);
}

// The shutdown query: the default answer first, then can-be-closed; a refusal
// of a window that still exists refuses the end of the session.
TEST_F(Win32Window, EndOfSessionQueryAsksTheCanCloseHandler) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    refuseClose();
    EXPECT_EQ(SendMessageW(w.handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    EXPECT_EQ(sink.of(Event::CanClose).size(), 1u);
    sink.onEvent = nullptr;
    EXPECT_EQ(SendMessageW(w.handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_EQ(sink.of(Event::CanClose).size(), 2u);
}

// The shell's mouse messages on the icon, in the callback's second parameter,
// become tray events 1 to 3; all others none.
TEST_F(Win32Window, TrayCallbacksBecomeTrayEvents) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    driver.system().setTrayIcon(w, "padlock.ico", "tip");
    struct Case {
        UINT mouse;
        int type;  // 0: no event
    };
    for (const Case& c :
         {Case{WM_LBUTTONUP, 1}, Case{WM_LBUTTONDBLCLK, 2}, Case{WM_RBUTTONUP, 3},
          Case{WM_CONTEXTMENU, 3}, Case{WM_LBUTTONDOWN, 0}, Case{WM_RBUTTONDOWN, 0},
          Case{WM_MOUSEMOVE, 0}, Case{WM_MBUTTONUP, 0}, Case{WM_RBUTTONDBLCLK, 0}}) {
        SCOPED_TRACE(c.mouse);
        sink.raised.clear();
        // Type 3 pops the menu in the program; no handler here, so nothing does.
        SendMessageW(w.handle(), ui::win32::kTrayCallback, ui::win32::kTrayIconId, c.mouse);
        ASSERT_EQ(sink.of(Event::Tray).size(), c.type ? 1u : 0u);
    }
}

// The warning before a schedule acts is the warning window; a balloon from the
// tray icon stays beside it once the window has one, and withdrawing ends both.
TEST_F(Win32Window, WarningIsTheWarningWindowWithABalloonFromTheTrayIcon) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    const std::optional<std::wstring>& balloon = driver.presenter().balloon;
    const ui::WarningNotice notice{"\xe1\xb0\xd6\xdb", "\xb9\xd8\xbb\xfa", 60, "c", "p", "d"};
    driver.system().showWarning(w, "时钟2", notice);
    EXPECT_FALSE(balloon.has_value());
    ui::win32::Win32Window* warning = driver.win32().win32Window(ui::kWarningWindowName);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(IsWindowVisible(warning->handle()));
    EXPECT_TRUE(GetWindowLongPtrW(warning->handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(GetActiveWindow(), warning->handle());  // the focus stays where it was
    driver.system().withdrawWarning(w, "时钟2");
    EXPECT_EQ(driver.system().window(ui::kWarningWindowName), nullptr);

    driver.system().setTrayIcon(w, "padlock.ico", "tip");
    driver.system().showWarning(w, "时钟2", notice);
    ASSERT_TRUE(balloon.has_value());
    EXPECT_EQ(*balloon, L"\u5c9a\u821f");  // the notice's summary
    EXPECT_NE(driver.system().window(ui::kWarningWindowName), nullptr);
    driver.system().withdrawWarning(w, "时钟2");
    EXPECT_FALSE(balloon.has_value());
    EXPECT_EQ(driver.system().window(ui::kWarningWindowName), nullptr);
}

// The warning window stands in the lower right corner of the work area; at the
// final warning a minimised warning window comes back, without the focus.
TEST_F(Win32Window, TheWarningWindowStandsInTheCornerAndComesBackAtTheFinalWarning) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    const ui::WarningNotice notice{"\xe1\xb0\xd6\xdb", "\xb9\xd8\xbb\xfa", 60, "c", "p", "d"};
    driver.system().showWarning(w, "时钟2", notice);
    ui::win32::Win32Window* warning = driver.win32().win32Window(ui::kWarningWindowName);
    ASSERT_NE(warning, nullptr);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT at{};
    GetWindowRect(warning->handle(), &at);
    EXPECT_EQ(at.right, work.right - ui::kWarningMargin);
    EXPECT_EQ(at.bottom, work.bottom - ui::kWarningMargin);

    ShowWindow(warning->handle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(warning->handle()));
    SetActiveWindow(w.handle());
    ASSERT_EQ(GetActiveWindow(), w.handle());
    driver.system().showWarning(w, "时钟2",
                                ui::WarningNotice{notice.summary, notice.body, 10, "c", "p", "d"});
    EXPECT_FALSE(IsIconic(warning->handle()));
    EXPECT_TRUE(IsWindowVisible(warning->handle()));
    EXPECT_NE(GetActiveWindow(), warning->handle());
}

// A click on the balloon brings the main window back from the tray.
TEST_F(Win32Window, AClickOnTheBalloonShowsTheWindow) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    driver.system().setTrayIcon(w, "padlock.ico", "tip");
    w.setVisible(false);
    SendMessageW(w.handle(), ui::win32::kTrayCallback, ui::win32::kTrayIconId,
                 NIN_BALLOONUSERCLICK);
    EXPECT_TRUE(IsWindowVisible(w.handle()));
}

// Showing a hidden window keeps it as it was: a minimised one stays minimised.
TEST_F(Win32Window, ShowingAgainKeepsTheMinimisedState) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    ShowWindow(w.handle(), SW_MINIMIZE);
    w.setVisible(false);
    EXPECT_FALSE(IsWindowVisible(w.handle()));
    w.setVisible(true);
    EXPECT_TRUE(IsWindowVisible(w.handle()));
    EXPECT_TRUE(IsIconic(w.handle()));
}

// While the window hides in the tray the clock and the countdown go on
// writing their boxes: each write reads back at once, the edit boxes are left
// alone meanwhile, and they show the latest texts when the window comes back.
TEST_F(Win32Window, TextsWrittenWhileHiddenReachTheBoxesWhenTheWindowShows) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    w.setVisible(true);
    w.setText("编辑框1", "1");
    w.setVisible(false);
    ASSERT_FALSE(IsWindowVisible(w.handle()));
    for (const char* text : {"2", "3"}) {
        w.setText("编辑框1", text);
        w.setText("编辑框6", text);
        EXPECT_EQ(w.text("编辑框1"), Text(text));
        EXPECT_EQ(w.text("编辑框6"), Text(text));
    }
    EXPECT_EQ(wideText(w.controlHandle("编辑框1")), L"1") << "nobody sees a hidden box";
    w.setVisible(true);
    EXPECT_EQ(wideText(w.controlHandle("编辑框1")), L"3");
    EXPECT_EQ(wideText(w.controlHandle("编辑框6")), L"3");
    w.setText("编辑框1", "4");
    EXPECT_EQ(wideText(w.controlHandle("编辑框1")), L"4") << "shown, a write goes straight in";
}

// The sub-items of 托盘菜单 in template order, opening to the left of and
// above the cursor by 5 pixels.
TEST_F(Win32Window, TrayMenuPopsUpLeftOfTheCursor) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    SetCursorPos(600, 500);
    std::vector<std::wstring> items;
    std::vector<UINT> types;
    RECT shown{};
    driver.onMenu = [&](HMENU menu, HWND) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[32] = {};
            GetMenuStringW(menu, UINT(i), text, 32, MF_BYPOSITION);
            items.push_back(text);
            types.push_back(GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_SEPARATOR);
        }
        if (HWND popup = FindWindowW(L"#32768", nullptr)) GetWindowRect(popup, &shown);
        EndMenu();
    };
    driver.system().popUpTrayMenu(w, ui::kTrayMenu);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], L"退出(&X)");
    EXPECT_EQ(types[1], UINT(MF_SEPARATOR));
    EXPECT_EQ(items[2], L"关于(&A)");
    EXPECT_EQ(shown.right, 600 - 5);
    EXPECT_EQ(shown.top, 500 - 5);
}

// From the top-left corner of the window, its border included.
COLORREF pixel(HWND hwnd, int x, int y) {
    HDC dc = GetWindowDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

constexpr COLORREF kFrameColour = RGB(123, 158, 189);

// The blue frames on the kinds the look covers, in the windows there are and
// in those made later (a message box's button); a label keeps its drawing.
TEST_F(Win32Window, XpLookFramesControlsAndLaterMessageBoxes) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    HWND button = w.controlHandle("按钮2");
    UpdateWindow(w.handle());
    EXPECT_NE(pixel(button, 48, 0), kFrameColour);
    driver.system().setVisualStyle(1);
    UpdateWindow(w.handle());
    RedrawWindow(w.handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    EXPECT_EQ(pixel(button, 48, 0), kFrameColour);
    EXPECT_EQ(pixel(w.controlHandle("编辑框2"), 10, 0), kFrameColour);
    EXPECT_EQ(pixel(w.controlHandle("组合框1"), 50, 0), kFrameColour);
    EXPECT_NE(pixel(w.controlHandle("标签1"), 0, 0), kFrameColour);

    COLORREF boxButton = 0;
    driver.onBox = [&](HWND box) {
        HWND ok = GetDlgItem(box, IDOK);
        RECT r;
        GetClientRect(ok, &r);
        UpdateWindow(ok);
        boxButton = pixel(ok, r.right / 2, 0);
    };
    driver.system().showMessage("x", ui::kIconInformation);
    EXPECT_EQ(boxButton, kFrameColour);
}

// As the Qt build draws them: the clock display's single-line frame in the
// scheme's blue, a disabled edit box on its own white background.
TEST_F(Win32Window, XpLookFramesTheClockAndKeepsDisabledBoxesWhite) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    driver.system().setVisualStyle(1);
    RedrawWindow(w.handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    HWND clock = w.controlHandle("编辑框6");
    EXPECT_EQ(pixel(clock, 10, 0), kFrameColour);
    EXPECT_EQ(pixel(clock, 0, 10), kFrameColour);
    HWND hour = w.controlHandle("编辑框3");
    ASSERT_FALSE(IsWindowEnabled(hour));
    RECT r;
    GetWindowRect(hour, &r);
    EXPECT_EQ(pixel(hour, 0, 10), kFrameColour);
    // Beside the text, and in the ring where the sunken border's second line was.
    EXPECT_EQ(pixel(hour, r.right - r.left - 3, (r.bottom - r.top) / 2), RGB(255, 255, 255));
    EXPECT_EQ(pixel(hour, 1, (r.bottom - r.top) / 2), RGB(255, 255, 255));
}

// A single-line edit box's text lies in the middle of its height, as Qt puts
// a line edit's: its client area is one line of its font, centred.
TEST_F(Win32Window, EditBoxTextSitsInTheMiddle) {
    ui::win32::Win32Window& w = load(ui::mainWindowTemplate());
    for (const char* name : {"编辑框1", "编辑框2", "编辑框6"}) {
        SCOPED_TRACE(name);
        HWND box = w.controlHandle(name);
        RECT window, client;
        GetWindowRect(box, &window);
        GetClientRect(box, &client);
        MapWindowPoints(box, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        HDC dc = GetDC(box);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        EXPECT_EQ(client.bottom - client.top, metrics.tmHeight);
        const long above = client.top - window.top, below = window.bottom - client.bottom;
        EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
    }
}

// The about window's labels of several lines: 标签1's three lines one
// character height (16 pixels) apart, as in the Qt build, so that the third,
// "↓点↓", is not cut in half; the table's 47 pixels leave its line one pixel
// short, below the glyphs. Every wrapped label's lines fit its height so.
TEST_F(Win32Window, WrappedLabelsShowEveryLine) {
    ui::win32::Win32Window& about = load(ui::aboutWindowTemplate());
    const ui::win32::WrappedLayout appeal =
        ui::win32::wrappedLayout(about.controlHandle("标签1"), true);
    EXPECT_EQ(appeal.lines, 3);
    EXPECT_EQ(appeal.pitch, 16);
    for (const ui::ControlTemplate& c : ui::aboutWindowTemplate().controls) {
        if (!c.wrap) continue;
        SCOPED_TRACE(c.name);
        const ui::win32::WrappedLayout layout =
            ui::win32::wrappedLayout(about.controlHandle(c.name), c.font.has_value());
        EXPECT_GT(layout.lines, 1);
        EXPECT_LE(layout.lines * layout.pitch, c.height + 1);
    }
}

}  // namespace
}  // namespace lz::test
