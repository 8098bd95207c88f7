// The texts of both windows drawn with glyphs of their own, whatever the
// system's code page: run once in a prefix with code page 936 and once with
// 1252. A control whose font lacks a character shows a box for it.

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "win32_test_driver.h"

namespace lz::test {
namespace {

// The characters a control draws: its caption or text, and a list's items.
std::wstring drawnText(HWND hwnd, const ui::ControlTemplate& c) {
    std::wstring drawn;
    for (const ui::Item& item : c.items) drawn += ui::win32::toWide(item.text);
    drawn += ui::win32::toWide(textOf(hwnd));
    std::erase_if(drawn, [](wchar_t ch) { return ch == L'\r' || ch == L'\n' || ch == L'&'; });
    return drawn;
}

HFONT fontOf(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

// The characters of `text` the font has no glyph for.
std::wstring missingGlyphs(HFONT font, const std::wstring& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    std::basic_string<WORD> glyphs(text.size(), 0);
    GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    std::wstring missing;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (glyphs[i] == 0xffff) missing += text[i];
    }
    return missing;
}

class CodePageFonts : public ::testing::Test {
protected:
    Win32Window& load(const ui::WindowTemplate& tmpl) { return driver.load(tmpl); }

    Win32Driver driver;
};

TEST_F(CodePageFonts, EveryControlHasTheGlyphsOfItsTexts) {
    for (const ui::WindowTemplate* tmpl : {&ui::mainWindowTemplate(), &ui::aboutWindowTemplate()}) {
        Win32Window& w = load(*tmpl);
        int checked = 0;
        for (const ui::ControlTemplate& c : tmpl->controls) {
            HWND hwnd = w.controlHandle(c.name);
            if (!hwnd) continue;
            const std::wstring text = drawnText(hwnd, c);
            if (text.empty()) continue;
            SCOPED_TRACE(c.name);
            HFONT font = fontOf(hwnd);
            ASSERT_NE(font, nullptr);
            LOGFONTW logical{};
            GetObjectW(font, sizeof logical, &logical);
            EXPECT_EQ(logical.lfCharSet, GB2312_CHARSET);
            EXPECT_EQ(missingGlyphs(font, text), L"");
            ++checked;
        }
        EXPECT_GT(checked, 3) << tmpl->name;
    }
}

// Without a font in the table: the default GUI font's height and weight; on a
// Chinese system that very font.
TEST_F(CodePageFonts, ControlsWithoutAFontTakeTheDefaultGuiFontsSize) {
    Win32Window& main = load(ui::mainWindowTemplate());
    LOGFONTW system{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof system, &system);
    LOGFONTW own{};
    GetObjectW(fontOf(main.controlHandle("按钮1")), sizeof own, &own);
    EXPECT_EQ(own.lfHeight, system.lfHeight);
    EXPECT_EQ(own.lfWeight, system.lfWeight);
    if (GetACP() == 936) {
        EXPECT_EQ(fontOf(main.controlHandle("按钮1")), GetStockObject(DEFAULT_GUI_FONT));
    }
}

// One font per distinct font, whichever window and control it is for, and no
// new ones when a window is built again.
TEST_F(CodePageFonts, ControlsShareOneFontPerDistinctFont) {
    Win32Window& main = load(ui::mainWindowTemplate());
    EXPECT_EQ(fontOf(main.controlHandle("按钮2")), fontOf(main.controlHandle("按钮5")));
    EXPECT_EQ(fontOf(main.controlHandle("按钮1")), fontOf(main.controlHandle("标签1")));
    Win32Window& about = load(ui::aboutWindowTemplate());
    EXPECT_EQ(fontOf(about.controlHandle("透明标签1")), fontOf(main.controlHandle("按钮1")));

    std::set<HFONT> distinct;
    std::set<HFONT> fitted;  // edit boxes too narrow for two digits of theirs
    for (const ui::WindowTemplate* tmpl : {&ui::mainWindowTemplate(), &ui::aboutWindowTemplate()}) {
        Win32Window& w = *driver.win32().win32Window(tmpl->name);
        for (const ui::ControlTemplate& c : tmpl->controls) {
            HWND hwnd = w.controlHandle(c.name);
            if (!hwnd || !fontOf(hwnd)) continue;
            const bool own = c.font || fontOf(hwnd) == fontOf(main.controlHandle("按钮1"));
            (c.kind == ui::ControlKind::EditBox && !own ? fitted : distinct).insert(fontOf(hwnd));
        }
    }
    const std::size_t made = driver.win32().fonts().size();
    // The tables' own fonts (宋体 12, 新宋体 14 bold, 宋体 16 bold) and the default.
    EXPECT_EQ(distinct.size(), 4u);
    for (HFONT f : fitted) EXPECT_EQ(distinct.count(f), 0u);
    EXPECT_LE(made, distinct.size() + fitted.size());

    const HWND aboutHandle = about.handle();
    DestroyWindow(aboutHandle);
    driver.settle();
    Win32Window& again = load(ui::aboutWindowTemplate());
    EXPECT_NE(again.handle(), nullptr);
    EXPECT_EQ(driver.win32().fonts().size(), made);
}

}  // namespace
}  // namespace lz::test
