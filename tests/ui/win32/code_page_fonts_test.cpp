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

// What GetObject answers for a live font: the size of its description; 0 once
// the font has been deleted.
int fontObjectSize(HFONT font) { return GetObjectW(font, 0, nullptr); }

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

// The about window's link deletes its font when it is destroyed. Opened and
// closed twice by its close box, the about window leaves every main-window
// control with a live font that still holds the glyphs of its texts; under
// 1252 the shared default font is one the cache made, which could be deleted.
TEST_F(CodePageFonts, MainWindowFontsOutliveTheAboutWindow) {
    const ui::WindowTemplate& mainTable = ui::mainWindowTemplate();
    Win32Window& main = load(mainTable);
    for (int round = 0; round < 2; ++round) {
        Win32Window& about = load(ui::aboutWindowTemplate());
        const HWND link = about.controlHandle("超文本浏览框1");
        ASSERT_NE(link, nullptr);
        const HFONT linkFont = fontOf(link);
        std::string sharing;
        for (const ui::ControlTemplate& c : mainTable.controls) {
            HWND hwnd = main.controlHandle(c.name);
            if (hwnd && fontOf(hwnd) == linkFont) sharing += c.name + " ";
        }
        EXPECT_EQ(sharing, "") << "main-window controls sharing the link's font";
        driver.close(about);
        driver.settle();
        ASSERT_EQ(driver.win32().win32Window(ui::aboutWindowTemplate().name), nullptr);
    }
    int checked = 0;
    for (const ui::ControlTemplate& c : mainTable.controls) {
        HWND hwnd = main.controlHandle(c.name);
        if (!hwnd) continue;
        SCOPED_TRACE(c.name);
        const HFONT font = fontOf(hwnd);
        if (!font) continue;
        ASSERT_EQ(fontObjectSize(font), int(sizeof(LOGFONTW)));
        EXPECT_EQ(missingGlyphs(font, drawnText(hwnd, c)), L"");
        ++checked;
    }
    EXPECT_GT(checked, 10);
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

    // The fonts the controls of a window were given, as the system holds them;
    // an edit box too narrow for two digits of its font holds a smaller one.
    std::set<HFONT> fitted;
    auto fontsOf = [&](Win32Window& w) {
        std::set<HFONT> fonts;
        for (const ui::ControlTemplate& c : w.windowTemplate().controls) {
            HWND hwnd = w.controlHandle(c.name);
            // The link holds a copy of its own, as it deletes its font.
            if (c.kind == ui::ControlKind::Browser) continue;
            if (!hwnd || !fontOf(hwnd)) continue;
            const bool own = c.font || fontOf(hwnd) == fontOf(main.controlHandle("按钮1"));
            (c.kind == ui::ControlKind::EditBox && !own ? fitted : fonts).insert(fontOf(hwnd));
        }
        return fonts;
    };
    std::set<HFONT> distinct = fontsOf(main);
    const std::set<HFONT> aboutFonts = fontsOf(about);
    distinct.insert(aboutFonts.begin(), aboutFonts.end());
    // The tables' own fonts (宋体 12, 新宋体 14 bold, 宋体 16 bold) and the default.
    EXPECT_EQ(distinct.size(), 4u);
    for (HFONT f : fitted) EXPECT_EQ(distinct.count(f), 0u);

    // Closed as the program closes it, so that the next load builds it anew.
    driver.system().requestDestroy(about);
    driver.settle();
    ASSERT_EQ(driver.win32().win32Window(ui::kAboutWindowName), nullptr);
    Win32Window& again = load(ui::aboutWindowTemplate());
    EXPECT_NE(again.handle(), nullptr);
    // Built again, the window is given the very fonts it had: none was made
    // anew, none of them was freed with the window before.
    EXPECT_EQ(fontsOf(again), aboutFonts);
}

}  // namespace
}  // namespace lz::test
