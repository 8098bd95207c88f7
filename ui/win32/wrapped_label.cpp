#include "wrapped_label.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "colour_source.h"
#include "display_dpi.h"
#include "ui/model/display_scale.h"
#include "wide_text.h"

namespace lz::ui::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x4c57;  // "LW"

bool isCjk(wchar_t c) { return c >= 0x2e80; }

// Closing punctuation never starts a line.
bool closes(wchar_t c) {
    return std::wstring_view(L"\uff0c\u3002\uff01\uff1f\uff09\uff1a\uff1b\u3001\u201d").find(c) !=
           std::wstring_view::npos;
}

// The longest start of `rest` that fits: up to the last place a line may break
// within what fits, or all that fits when there is none.
std::size_t lineLength(HDC dc, std::wstring_view rest, int width) {
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, rest.data(), int(rest.size()), width, &fit, nullptr, &size);
    // At least one character is taken even when the width holds none; otherwise the loop in layOut
    // would never advance.
    const std::size_t fits = fit > 0 ? std::size_t(fit) : 1;
    if (fits >= rest.size()) return rest.size();
    // Searches backwards for a break after a space or beside a CJK character. With "ab cd" and
    // four characters fitting, 4 lies inside "cd", so 3 is returned and the next line starts with
    // "cd".
    for (std::size_t at = fits; at > 0; --at) {
        const wchar_t before = rest[at - 1], after = rest[at];
        if (before == L' ' || ((isCjk(before) || isCjk(after)) && !closes(after))) return at;
    }
    return fits;
}

// The line height of the label's font as at the tables' resolution, scaled to
// the label's and rounded down; never more than the font's own. The font's own
// height at another resolution rounds its leading up (18 pixels at 120 dpi
// where 14 at 96 makes 17.5), and the eight lines of the about text would
// reach into the appeal label below them.
int scaledLineHeight(HWND hwnd, HDC dc, HFONT font, const TEXTMETRICW& metrics) {
    const int dpi = layoutDpi(hwnd);
    LOGFONTW logical{};
    if (dpi == kTableDpi || !font || GetObjectW(font, sizeof logical, &logical) != sizeof logical)
        return metrics.tmHeight;
    logical.lfHeight = scaled(logical.lfHeight, kTableDpi, dpi);
    HFONT atTableDpi = CreateFontIndirectW(&logical);
    if (!atTableDpi) return metrics.tmHeight;
    HGDIOBJ selected = SelectObject(dc, atTableDpi);
    TEXTMETRICW there{};
    GetTextMetricsW(dc, &there);
    SelectObject(dc, selected);
    DeleteObject(atTableDpi);
    return std::min<int>(metrics.tmHeight, int(there.tmHeight) * dpi / kTableDpi);
}

// The lines of the label's text in its font, drawn when `draw`: how many and
// how far apart.
WrappedLayout layOut(HWND hwnd, HDC dc, bool tableFont, bool draw) {
    RECT r;
    GetClientRect(hwnd, &r);
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    LOGFONTW logical{};
    WrappedLayout layout{0, int(metrics.tmHeight)};
    if (!tableFont) layout.pitch = scaledLineHeight(hwnd, dc, font, metrics);
    if (tableFont && font && GetObjectW(font, sizeof logical, &logical) && logical.lfHeight < 0)
        layout.pitch = -logical.lfHeight;
    const int lift = (metrics.tmHeight - layout.pitch) / 2;

    const std::wstring text = wideWindowText(hwnd);
    std::wstring_view all = text;
    for (;;) {
        const std::size_t end = all.find(L"\r\n");
        std::wstring_view paragraph = all.substr(0, end);
        do {
            const std::size_t length = paragraph.empty() ? 0 : lineLength(dc, paragraph, r.right);
            if (draw)
                TextOutW(dc, 0, layout.lines * layout.pitch - lift, paragraph.data(), int(length));
            paragraph.remove_prefix(length);
            while (!paragraph.empty() && paragraph.front() == L' ') paragraph.remove_prefix(1);
            ++layout.lines;
        } while (!paragraph.empty());
        if (end == std::wstring_view::npos) break;
        all.remove_prefix(end + 2);
    }
    SelectObject(dc, old);
    return layout;
}

void paint(HWND hwnd, HDC dc, bool tableFont) {
    RECT r;
    GetClientRect(hwnd, &r);
    // Colours and background as the parent gives them for the static control.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(hwnd)));
    FillRect(dc, &r, brush ? brush : windowBrush());
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, grayTextColour());
    SetBkMode(dc, TRANSPARENT);
    layOut(hwnd, dc, tableFont, true);
}

LRESULT CALLBACK labelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR tableFont) {
    switch (message) {
        // Reported as erased, since paint fills the whole client area itself; erasing first would
        // flicker.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            paint(hwnd, dc, tableFont != 0);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETTEXT:
        case WM_SETFONT:
        case WM_ENABLE: {
            // The static control takes the new text, font or state first, so that the repaint
            // reads the changed values.
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return result;
        }
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, labelProc, kSubclassId); break;
        default: break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void layOutAsWrappedLabel(HWND label, bool tableFont) {
    // Calling this again for the same label only replaces the stored flag, as the procedure and
    // identifier are the same.
    SetWindowSubclass(label, labelProc, kSubclassId, tableFont ? 1 : 0);
}

WrappedLayout wrappedLayout(HWND label, bool tableFont) {
    HDC dc = GetDC(label);
    const WrappedLayout layout = layOut(label, dc, tableFont, false);
    ReleaseDC(label, dc);
    return layout;
}

}  // namespace lz::ui::win32
