// The three windows under a dark colour scheme of the system (white on black,
// as a high-contrast scheme is), read back from the screen pixel by pixel:
// with the XP scheme every text still stands out from its ground; with the
// system's colours (high contrast on) every control is drawn in them, and not
// one pixel of the XP scheme or of the tables' own colours is left. Wine 8
// answers SPI_GETHIGHCONTRAST with high contrast off whatever its registry
// says, so the tests choose the system's colours as the window system does when
// the setting changes. With LANZHOU_SCREENSHOT_DIR set, each window's picture
// under the system's colours is saved there as windows-NAME-highcontrast.bmp.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ui/model/about_window_template.h"
#include "ui/model/main_window_template.h"
#include "ui/model/warning_window_template.h"
#include "ui/model/xp_scheme.h"
#include "ui/win32/colour.h"
#include "ui/win32/colour_source.h"
#include "win32_test_driver.h"

namespace lz::test {
namespace {

using ui::ControlKind;
using ui::win32::ColourSource;

// A dark scheme: white texts on black grounds, yellow highlight.
// clang-format off
constexpr std::array<std::pair<int, COLORREF>, 9> kDarkScheme{{
    {COLOR_BTNFACE,    RGB(0, 0, 0)},
    {COLOR_BTNTEXT,    RGB(255, 255, 255)},
    {COLOR_WINDOW,     RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_GRAYTEXT,   RGB(0, 255, 0)},
    {COLOR_HIGHLIGHT,  RGB(255, 255, 0)},
    {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
    {COLOR_3DLIGHT,    RGB(255, 255, 255)},
    {COLOR_3DSHADOW,   RGB(255, 255, 255)},
}};
// clang-format on

// A picture of a rectangle of the screen, one COLORREF per pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Picture capture(RECT r) {
    Picture p{r.right - r.left, r.bottom - r.top, {}};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* bgrx = static_cast<const std::uint32_t*>(bits);
    p.pixels.resize(std::size_t(p.width) * p.height);
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
        const std::uint32_t v = bgrx[i];
        p.pixels[i] = RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return p;
}

// As a 32-bit BMP file, for the screenshots.
void save(const Picture& p, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    const std::uint32_t data = std::uint32_t(p.pixels.size() * 4);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + data;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = p.width;
    info.biHeight = -p.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    for (COLORREF c : p.pixels) {
        const std::uint32_t v = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        std::fwrite(&v, 4, 1, f);
    }
    std::fclose(f);
}

int luminance(COLORREF c) {
    return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
}

int distance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

COLORREF dominant(const Picture& p) {
    std::map<COLORREF, int> counts;
    for (COLORREF c : p.pixels) ++counts[c];
    return std::max_element(counts.begin(), counts.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

int countNear(const Picture& p, COLORREF colour, int within) {
    return int(std::count_if(p.pixels.begin(), p.pixels.end(),
                             [&](COLORREF c) { return distance(c, colour) <= within; }));
}

// The pixels that stand out from the ground: a text's ink.
int inkAgainst(const Picture& p, COLORREF ground) {
    return int(std::count_if(p.pixels.begin(), p.pixels.end(), [&](COLORREF c) {
        return std::abs(luminance(c) - luminance(ground)) >= 50;
    }));
}

RECT screenRect(HWND hwnd, bool clientOnly) {
    RECT r;
    if (clientOnly) {
        GetClientRect(hwnd, &r);
        MapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    } else {
        GetWindowRect(hwnd, &r);
    }
    return r;
}

bool showsText(const ui::ControlTemplate& c, HWND hwnd) {
    switch (c.kind) {
        case ControlKind::Label:
        case ControlKind::TransparentLabel:
        case ControlKind::Button:
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
        case ControlKind::EditBox:
        case ControlKind::ComboBox: return GetWindowTextLengthW(hwnd) > 0 || !c.items.empty();
        default: return false;
    }
}

bool isField(ControlKind kind) {
    return kind == ControlKind::EditBox || kind == ControlKind::ComboBox;
}

const std::array<const ui::WindowTemplate*, 3> kWindows{
    &ui::mainWindowTemplate(), &ui::aboutWindowTemplate(), &ui::warningWindowTemplate()};

class ColourSchemes : public ::testing::Test {
protected:
    void SetUp() override {
        std::array<int, kDarkScheme.size()> elements{};
        std::array<COLORREF, kDarkScheme.size()> colours{};
        for (std::size_t i = 0; i < kDarkScheme.size(); ++i) {
            elements[i] = kDarkScheme[i].first;
            colours[i] = kDarkScheme[i].second;
            saved_[i] = GetSysColor(kDarkScheme[i].first);
        }
        ASSERT_TRUE(SetSysColors(int(elements.size()), elements.data(), colours.data()));
        driver.settle();
    }
    void TearDown() override {
        driver.win32().useColours(ColourSource::XpScheme);
        std::array<int, kDarkScheme.size()> elements{};
        for (std::size_t i = 0; i < kDarkScheme.size(); ++i) elements[i] = kDarkScheme[i].first;
        SetSysColors(int(elements.size()), elements.data(), saved_.data());
    }

    // The window shown on top and drawn through, its controls too.
    Win32Window& shown(const ui::WindowTemplate& tmpl) {
        Win32Window& w = driver.load(tmpl);
        SetWindowPos(w.handle(), HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        redraw(w);
        return w;
    }
    void redraw(Win32Window& w) {
        RedrawWindow(w.handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        driver.settle();
    }

    Win32Driver driver;
    std::array<COLORREF, kDarkScheme.size()> saved_{};
};

// The XP scheme throughout: under the dark scheme each label still lies on
// the scheme's (or its table's) ground, and every text has ink that stands out
// from the ground it lies on, push buttons' captions included.
TEST_F(ColourSchemes, WithTheXpSchemeEveryTextStandsOutUnderADarkSystemScheme) {
    ASSERT_EQ(ui::win32::colourSource(), ColourSource::XpScheme);
    for (const ui::WindowTemplate* tmpl : kWindows) {
        Win32Window& w = shown(*tmpl);
        int checked = 0;
        for (const ui::ControlTemplate& c : tmpl->controls) {
            HWND hwnd = w.controlHandle(c.name);
            if (!hwnd || !IsWindowVisible(hwnd) || !showsText(c, hwnd)) continue;
            SCOPED_TRACE(tmpl->name + " " + c.name);
            const Picture p = capture(screenRect(hwnd, true));
            const COLORREF ground = dominant(p);
            if (c.kind == ControlKind::Label && c.fillBackground) {
                const COLORREF expected =
                    ui::win32::gdiColour(c.background.value_or(ui::xp::kWindow));
                EXPECT_EQ(ground, expected);
            }
            EXPECT_GE(inkAgainst(p, ground), 5) << "no text stands out from " << std::hex << ground;
            ++checked;
        }
        EXPECT_GT(checked, 0) << tmpl->name;
        ShowWindow(w.handle(), SW_HIDE);
        driver.settle();
    }
}

// Under the system's colours: every text-bearing control on the system's
// ground with ink in the system's text colour, and no pixel of any window in
// a colour of the XP scheme or of the tables (the red appeal, the clock's
// colours).
TEST_F(ColourSchemes, UnderHighContrastEveryControlDrawsWithTheSystemsColours) {
    driver.win32().useColours(ColourSource::System);
    const char* folder = std::getenv("LANZHOU_SCREENSHOT_DIR");
    for (const ui::WindowTemplate* tmpl : kWindows) {
        Win32Window& w = shown(*tmpl);
        int checked = 0;
        for (const ui::ControlTemplate& c : tmpl->controls) {
            HWND hwnd = w.controlHandle(c.name);
            if (!hwnd || !IsWindowVisible(hwnd) || !showsText(c, hwnd)) continue;
            SCOPED_TRACE(tmpl->name + " " + c.name);
            const Picture p = capture(screenRect(hwnd, true));
            const bool field = isField(c.kind);
            // A focused list shows its selection highlighted.
            const bool selected = c.kind == ControlKind::ComboBox && GetFocus() == hwnd;
            EXPECT_EQ(dominant(p), GetSysColor(selected ? COLOR_HIGHLIGHT
                                               : field  ? COLOR_WINDOW
                                                        : COLOR_BTNFACE));
            const COLORREF ink = !IsWindowEnabled(hwnd) ? GetSysColor(COLOR_GRAYTEXT)
                                 : selected             ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                 : field                ? GetSysColor(COLOR_WINDOWTEXT)
                                                        : GetSysColor(COLOR_BTNTEXT);
            EXPECT_GE(countNear(p, ink, 60), 10) << "no ink in " << std::hex << ink;
            ++checked;
        }
        EXPECT_GT(checked, 0) << tmpl->name;

        const Picture whole = capture(screenRect(w.handle(), true));
        std::vector<ui::Rgb> foreign{ui::xp::kFrame,  ui::xp::kFaceBottom, ui::xp::kFocus,
                                     ui::xp::kWindow, ui::xp::kMark,       ui::xp::kCaption,
                                     ui::xp::kGlyph,  ui::xp::kBoxTop};
        for (const ui::ControlTemplate& c : tmpl->controls) {
            if (c.textColour && *c.textColour != ui::Rgb{}) foreign.push_back(*c.textColour);
            if (c.background && *c.background != ui::Rgb{} &&
                *c.background != ui::Rgb{255, 255, 255})
                foreign.push_back(*c.background);
        }
        for (const ui::Rgb& colour : foreign) {
            EXPECT_EQ(countNear(whole, ui::win32::gdiColour(colour), 0), 0)
                << tmpl->name << ": pixels of " << int(colour.r) << "," << int(colour.g) << ","
                << int(colour.b);
        }
        if (folder) {
            std::string name = tmpl == &ui::mainWindowTemplate()    ? "main"
                               : tmpl == &ui::aboutWindowTemplate() ? "about"
                                                                    : "warning";
            save(capture(screenRect(w.handle(), false)),
                 std::string(folder) + "\\windows-" + name + "-highcontrast.bmp");
        }
        ShowWindow(w.handle(), SW_HIDE);
        driver.settle();
    }
}

// The at-time mode's minute box, disabled in the countdown mode and narrow
// enough that two digits take a smaller font: its text is drawn in the current
// source's grey and in none of the other source's, every digit whole inside
// the margins. Windows' own edit control would draw it in the system's grey
// under the XP scheme too, and smoothing would fade the small digits into the
// field.
TEST_F(ColourSchemes, ADisabledEditBoxsTextTakesTheCurrentSourcesGrey) {
    struct Case {
        ColourSource source;
        const wchar_t* text;
    };
    const Case cases[] = {
        {ColourSource::XpScheme, L"0"},  {ColourSource::XpScheme, L"59"},
        {ColourSource::XpScheme, L"88"}, {ColourSource::System, L"0"},
        {ColourSource::System, L"59"},   {ColourSource::System, L"88"},
    };
    for (const Case& k : cases) {
        const ColourSource other =
            k.source == ColourSource::XpScheme ? ColourSource::System : ColourSource::XpScheme;
        driver.win32().useColours(other);
        const COLORREF foreign = ui::win32::grayTextColour();
        driver.win32().useColours(k.source);
        const COLORREF ink = ui::win32::grayTextColour();
        const COLORREF ground = ui::win32::fieldColour();
        ASSERT_GT(distance(ink, foreign), 120);

        Win32Window& w = shown(ui::mainWindowTemplate());
        HWND box = w.controlHandle("编辑框4");
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(IsWindowEnabled(box));
        SetWindowTextW(box, k.text);
        redraw(w);
        SCOPED_TRACE(std::string(k.source == ColourSource::XpScheme ? "XP " : "system ") +
                     std::to_string(&k - cases));

        const Picture p = capture(screenRect(box, true));
        EXPECT_EQ(dominant(p), ground);
        EXPECT_GE(countNear(p, ink, 60), 10) << "too little ink in " << std::hex << ink;
        EXPECT_EQ(countNear(p, foreign, 60), 0) << "ink in " << std::hex << foreign;
        // Whole digits: no ink in the margin columns at either side.
        int left = p.width;
        int right = -1;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (distance(p.at(x, y), ground) < 60) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        EXPECT_GE(left, 1);
        EXPECT_LE(right, p.width - 2);
        ShowWindow(w.handle(), SW_HIDE);
        driver.settle();
    }
}

// A change of the system's settings or colours draws every window anew with
// what the system asks for then: under Wine, which never reports high
// contrast on, the XP scheme again.
TEST_F(ColourSchemes, ASettingChangeDrawsWithWhatTheSystemAsksFor) {
    driver.win32().useColours(ColourSource::System);
    Win32Window& w = shown(ui::mainWindowTemplate());
    HWND label = w.controlHandle("标签1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(dominant(capture(screenRect(label, true))), GetSysColor(COLOR_BTNFACE));
    for (UINT message : {UINT(WM_SETTINGCHANGE), UINT(WM_SYSCOLORCHANGE)}) {
        driver.win32().useColours(ColourSource::System);
        SendMessageW(driver.win32().hiddenOwner(), message, 0, 0);
        EXPECT_EQ(ui::win32::colourSource(), ui::win32::systemColourSource());
        driver.settle();
        EXPECT_EQ(dominant(capture(screenRect(label, true))),
                  ui::win32::gdiColour(ui::xp::kWindow));
    }
}

}  // namespace
}  // namespace lz::test
