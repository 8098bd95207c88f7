// Both windows at the display's resolution, run in prefixes of 96, 120, 144,
// 168 and 192 dpi (LANZHOU_WINE_DPI): every rectangle and font height of the
// tables scaled by dpi / 96, the frame round a client area that scales too,
// no text cut off, and the layout again when the resolution changes.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/model/about_window_template.h"
#include "ui/model/display_scale.h"
#include "ui/model/main_window_template.h"
#include "ui/model/xp_scheme.h"
#include "ui/win32/colour.h"
#include "ui/win32/display_dpi.h"
#include "ui/win32/wrapped_label.h"
#include "win32_test_driver.h"

namespace lz::test {
namespace {

using ui::ControlKind;
using ui::scaled;

int prefixDpi() {
    const char* dpi = std::getenv("LANZHOU_WINE_DPI");
    return dpi ? std::atoi(dpi) : ui::kTableDpi;
}

HFONT fontOf(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)); }

std::wstring wideText(HWND hwnd) {
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

// What the text takes in the control's font: one line, or wrapped at `width`.
SIZE textExtent(HWND hwnd, const std::wstring& text, int wrapWidth = 0) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, fontOf(hwnd));
    RECT r{0, 0, wrapWidth, 0};
    DrawTextW(dc, text.c_str(), -1, &r,
              DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return {r.right - r.left, r.bottom - r.top};
}

// Where the one-line text's ink ends in `font`: its extent, less the last
// character's advance, plus where that character's black box ends.
int inkRight(HFONT font, const std::wstring& text) {
    if (text.empty()) return 0;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
    GLYPHMETRICS glyph{};
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    const bool known =
        GetGlyphOutlineW(dc, text.back(), GGO_METRICS, &glyph, 0, nullptr, &identity) != GDI_ERROR;
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (!known) return extent.cx;
    return extent.cx - glyph.gmCellIncX + glyph.gmptGlyphOrigin.x + int(glyph.gmBlackBoxX);
}

// How far the ink of a label's text reaches beyond its table width with its
// font at 96 dpi: what the table leaves, with this system's fonts, at any
// resolution.
int tableShortfall(HWND label, const std::wstring& text, int tableWidth, int dpi) {
    LOGFONTW font{};
    GetObjectW(fontOf(label), sizeof font, &font);
    font.lfHeight = scaled(font.lfHeight, ui::kTableDpi, dpi);
    HFONT atTableDpi = CreateFontIndirectW(&font);
    const int shortfall = std::max(0, inkRight(atTableDpi, text) - tableWidth);
    DeleteObject(atTableDpi);
    return shortfall;
}

RECT rectInParent(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The width of the icon the window shows at that size.
int iconWidth(HWND window, WPARAM which) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// How wide the pixels of `colour` spread on the screen within the control:
// from the leftmost to the rightmost one, 0 when there is none.
int spreadOf(HWND control, COLORREF colour) {
    RECT r;
    GetClientRect(control, &r);
    MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    const int width = r.right - r.left, height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const std::uint32_t wanted =
        (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[y * width + x] & 0xffffff) != wanted) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return right < 0 ? 0 : right - left + 1;
}

class DisplayScale : public ::testing::Test {
protected:
    Win32Window& load(const ui::WindowTemplate& tmpl) { return driver.load(tmpl); }

    // Every control where the table puts it, scaled to `dpi` edge by edge; a
    // list's closed box as high as the table's, scaled.
    static void expectScaledPlaces(Win32Window& w, const ui::WindowTemplate& tmpl, int dpi) {
        for (const ui::ControlTemplate& c : tmpl.controls) {
            HWND hwnd = w.controlHandle(c.name);
            if (!hwnd) continue;
            SCOPED_TRACE(c.name);
            const RECT r = rectInParent(hwnd);
            EXPECT_EQ(r.left, scaled(c.x, dpi));
            EXPECT_EQ(r.top, scaled(c.y, dpi));
            EXPECT_EQ(r.right, scaled(c.x + c.width, dpi));
            EXPECT_EQ(r.bottom, scaled(c.y + c.height, dpi));
            if (c.font) {
                LOGFONTW font{};
                GetObjectW(fontOf(hwnd), sizeof font, &font);
                EXPECT_EQ(font.lfHeight, -scaled(c.font->height, dpi));
            }
        }
    }

    Win32Driver driver;
};

TEST_F(DisplayScale, TheProgramSeesThePrefixsResolution) {
    EXPECT_EQ(ui::win32::systemDpi(), prefixDpi());
    Win32Window& main = load(ui::mainWindowTemplate());
    EXPECT_EQ(ui::win32::windowDpi(main.handle()), prefixDpi());
}

TEST_F(DisplayScale, RectanglesAndFontsScaleWithTheResolution) {
    const int dpi = prefixDpi();
    for (const ui::WindowTemplate* tmpl : {&ui::mainWindowTemplate(), &ui::aboutWindowTemplate()}) {
        SCOPED_TRACE(tmpl->name);
        Win32Window& w = load(*tmpl);
        expectScaledPlaces(w, *tmpl, dpi);

        // The client area is the table's, less its frame at 96 dpi, scaled.
        const DWORD style = DWORD(GetWindowLongW(w.handle(), GWL_STYLE));
        const DWORD exStyle = DWORD(GetWindowLongW(w.handle(), GWL_EXSTYLE));
        const SIZE tableFrame = ui::win32::frameExtra(style, exStyle, ui::kTableDpi);
        RECT client;
        GetClientRect(w.handle(), &client);
        EXPECT_EQ(client.right, scaled(tmpl->width - tableFrame.cx, dpi));
        EXPECT_EQ(client.bottom, scaled(tmpl->height - tableFrame.cy, dpi));
    }
    // Without a font in the table: the default GUI font, as large as the
    // system makes it at its resolution.
    Win32Window& main = *driver.win32().win32Window(ui::mainWindowTemplate().name);
    LOGFONTW system{}, own{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof system, &system);
    GetObjectW(fontOf(main.controlHandle("按钮1")), sizeof own, &own);
    EXPECT_EQ(own.lfHeight, system.lfHeight);
}

// Each text in its control's font fits the control: labels, buttons, the
// radio buttons and the check box beside their box, group captions, list
// entries beside the arrow, edit boxes' lines, wrapped labels' lines.
TEST_F(DisplayScale, NoTextIsCutOff) {
    const int dpi = prefixDpi();
    const int indicator = scaled(13, dpi) + scaled(4, dpi);
    for (const ui::WindowTemplate* tmpl : {&ui::mainWindowTemplate(), &ui::aboutWindowTemplate()}) {
        Win32Window& w = load(*tmpl);
        for (const ui::ControlTemplate& c : tmpl->controls) {
            HWND hwnd = w.controlHandle(c.name);
            if (!hwnd) continue;
            SCOPED_TRACE(c.name);
            RECT r;
            GetClientRect(hwnd, &r);
            const std::wstring text = wideText(hwnd);
            switch (c.kind) {
                case ControlKind::Label:
                case ControlKind::TransparentLabel:
                    if (c.wrap) {
                        const ui::win32::WrappedLayout layout =
                            ui::win32::wrappedLayout(hwnd, c.font.has_value());
                        // As at 96 dpi: the last line of 标签1 one pixel short,
                        // below its glyphs.
                        EXPECT_LE(layout.lines * layout.pitch, scaled(c.height + 1, dpi));
                    } else {
                        // 标签2 is 11 pixels wide for its one 12-pixel
                        // character, whose ink in some faces is 12 wide: no
                        // more than that pixel, scaled, may be missing.
                        EXPECT_LE(inkRight(fontOf(hwnd), text),
                                  r.right + scaled(tableShortfall(hwnd, text, c.width, dpi), dpi))
                            << "wide";
                        EXPECT_LE(textExtent(hwnd, text).cy, r.bottom) << "high";
                    }
                    break;
                case ControlKind::Button: {
                    const SIZE size = textExtent(hwnd, text);
                    EXPECT_LE(size.cx, r.right - 2 * scaled(3, dpi));
                    EXPECT_LE(size.cy, r.bottom - 2 * scaled(3, dpi));
                    break;
                }
                case ControlKind::RadioButton:
                case ControlKind::CheckBox: {
                    const SIZE size = textExtent(hwnd, text, c.wrap ? r.right - indicator : 0);
                    EXPECT_LE(size.cx, r.right - indicator);
                    EXPECT_LE(size.cy, r.bottom);
                    break;
                }
                case ControlKind::GroupBox:
                    EXPECT_LE(textExtent(hwnd, text).cx + scaled(8, dpi), r.right);
                    break;
                case ControlKind::EditBox: {
                    EXPECT_GE(r.bottom, textExtent(hwnd, L"0").cy);
                    EXPECT_LE(textExtent(hwnd, text).cx, r.right);
                    // Two digits whole inside the margins, the caret after them.
                    const auto margins =
                        static_cast<DWORD>(SendMessageW(hwnd, EM_GETMARGINS, 0, 0));
                    const int line = r.right - LOWORD(margins) - HIWORD(margins);
                    for (const wchar_t* digits : {L"26", L"58", L"88"})
                        EXPECT_LE(textExtent(hwnd, digits).cx + 1, line) << "two digits";
                    break;
                }
                case ControlKind::ComboBox: {
                    COMBOBOXINFO info{};
                    info.cbSize = sizeof info;
                    ASSERT_TRUE(GetComboBoxInfo(hwnd, &info));
                    for (const ui::Item& item : c.items) {
                        const SIZE size = textExtent(hwnd, ui::win32::toWide(item.text));
                        EXPECT_LE(size.cx, info.rcItem.right - info.rcItem.left);
                        EXPECT_LE(size.cy, info.rcItem.bottom - info.rcItem.top + 2);
                    }
                    break;
                }
                default: break;
            }
        }
    }
}

// The about window's wrapped texts, each down to where its lines end within
// its label, meet none of the others: the appeal label fills its rectangle,
// so lines of the about text that reach into it are hidden behind it.
TEST_F(DisplayScale, TheAboutWindowsTextsDoNotOverlap) {
    const int dpi = prefixDpi();
    const ui::WindowTemplate& tmpl = ui::aboutWindowTemplate();
    Win32Window& about = load(tmpl);
    struct Placed {
        std::string name;
        RECT ink;
    };
    std::vector<Placed> texts;
    for (const ui::ControlTemplate& c : tmpl.controls) {
        const bool label = c.kind == ControlKind::Label || c.kind == ControlKind::TransparentLabel;
        HWND hwnd = about.controlHandle(c.name);
        if (!label || !c.wrap || !hwnd) continue;
        ASSERT_EQ(GetParent(hwnd), about.handle()) << c.name;
        RECT r = rectInParent(hwnd);
        const ui::win32::WrappedLayout layout = ui::win32::wrappedLayout(hwnd, c.font.has_value());
        r.bottom = std::min<LONG>(r.bottom, r.top + layout.lines * layout.pitch);
        texts.push_back({c.name, r});
    }
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const RECT& a = texts[i].ink;
            const RECT& b = texts[j].ink;
            RECT both;
            EXPECT_FALSE(IntersectRect(&both, &a, &b))
                << dpi << " dpi: " << texts[i].name << " y " << a.top << "-" << a.bottom << ", "
                << texts[j].name << " y " << b.top << "-" << b.bottom;
        }
    }
}

// Moved to a monitor of another resolution (twice the tables', or theirs):
// the size Windows does not choose, the controls and their fonts follow.
TEST_F(DisplayScale, ANewResolutionLaysTheWindowOutAgain) {
    const int dpi = prefixDpi() == ui::kTableDpi ? 2 * ui::kTableDpi : ui::kTableDpi;
    Win32Window& main = load(ui::mainWindowTemplate());
    RECT suggested{40, 30, 50, 40};
    SendMessageW(main.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    expectScaledPlaces(main, ui::mainWindowTemplate(), dpi);
    RECT outer;
    GetWindowRect(main.handle(), &outer);
    EXPECT_EQ(outer.left, 40);
    EXPECT_EQ(outer.top, 30);
    const SIZE frame =
        ui::win32::frameExtra(DWORD(GetWindowLongW(main.handle(), GWL_STYLE)),
                              DWORD(GetWindowLongW(main.handle(), GWL_EXSTYLE)), dpi);
    const SIZE tableFrame =
        ui::win32::frameExtra(DWORD(GetWindowLongW(main.handle(), GWL_STYLE)),
                              DWORD(GetWindowLongW(main.handle(), GWL_EXSTYLE)), ui::kTableDpi);
    EXPECT_EQ(outer.right - outer.left, scaled(295 - tableFrame.cx, dpi) + frame.cx);
    EXPECT_EQ(outer.bottom - outer.top, scaled(427 - tableFrame.cy, dpi) + frame.cy);
    LOGFONTW font{};
    GetObjectW(fontOf(main.controlHandle("按钮1")), sizeof font, &font);
    LOGFONTW system{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof system, &system);
    EXPECT_EQ(font.lfHeight, scaled(system.lfHeight, dpi, prefixDpi()));
}

// What the controls draw at their own size follows a new resolution too: the
// check box's and the radio buttons' indicators (13 pixels at 96 dpi), the
// lists' and spinners' arrows (7 pixels), and the window's icons at the
// system's icon sizes for it.
TEST_F(DisplayScale, ANewResolutionDrawsIndicatorsArrowsAndIconsAtIt) {
    const int dpi = prefixDpi() == ui::kTableDpi ? 2 * ui::kTableDpi : ui::kTableDpi;
    driver.system().setVisualStyle(1);
    Win32Window& main = load(ui::mainWindowTemplate());
    RECT suggested{0, 0, 10, 10};
    SendMessageW(main.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    SetWindowPos(main.handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(main.handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    driver.settle();

    const int system = ui::win32::systemDpi();
    EXPECT_EQ(iconWidth(main.handle(), ICON_BIG), scaled(GetSystemMetrics(SM_CXICON), dpi, system));
    EXPECT_EQ(iconWidth(main.handle(), ICON_SMALL),
              scaled(GetSystemMetrics(SM_CXSMICON), dpi, system));

    const COLORREF frame = ui::win32::gdiColour(ui::xp::kFrame);
    const COLORREF glyph = ui::win32::gdiColour(ui::xp::kGlyph);
    int indicators = 0, arrows = 0;
    for (const ui::ControlTemplate& c : ui::mainWindowTemplate().controls) {
        HWND hwnd = main.controlHandle(c.name);
        if (!hwnd || !IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) continue;
        SCOPED_TRACE(c.name);
        if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton) {
            EXPECT_EQ(spreadOf(hwnd, frame), scaled(13, dpi));
            ++indicators;
        } else if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::Spinner) {
            EXPECT_EQ(spreadOf(hwnd, glyph), 2 * scaled(3, dpi) + 1);
            ++arrows;
        }
    }
    EXPECT_EQ(indicators, 3);
    EXPECT_GE(arrows, 3);
}

}  // namespace
}  // namespace lz::test
