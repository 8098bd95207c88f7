#include "disabled_edit.h"

#include <commctrl.h>

#include <string>

#include "edit_border.h"

namespace lz::ui::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x4c44;  // "LD"

UINT alignment(HWND edit) {
    const LONG style = GetWindowLongW(edit, GWL_STYLE);
    if (style & ES_CENTER) return DT_CENTER;
    if (style & ES_RIGHT) return DT_RIGHT;
    return DT_LEFT;
}

// The box's font drawn without smoothing: the grey of disabled text is pale
// already, and smoothing blends a small digit's strokes halfway into the
// ground, where they no longer stand out from it.
HFONT unsmoothed(HFONT font) {
    LOGFONTW shape{};
    if (!font || !GetObjectW(font, sizeof shape, &shape)) return nullptr;
    shape.lfQuality = NONANTIALIASED_QUALITY;
    return CreateFontIndirectW(&shape);
}

// The box's ground and its one line of text where the control puts it: inside
// its margins, at the top of the client area.
void paint(HWND edit, HDC dc) {
    RECT client;
    GetClientRect(edit, &client);
    FillRect(dc, &client, editBackground(edit, dc));  // and the parent's text colour
    std::wstring text(std::size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
    if (text.empty()) return;
    const auto margins = static_cast<DWORD>(SendMessageW(edit, EM_GETMARGINS, 0, 0));
    RECT line = client;
    line.left += LOWORD(margins);
    line.right -= HIWORD(margins);
    auto own = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    HFONT font = unsmoothed(own);
    HGDIOBJ old = SelectObject(dc, font  ? font
                                   : own ? static_cast<HGDIOBJ>(own)
                                         : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), int(text.size()), &line,
              alignment(edit) | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, old);
    if (font) DeleteObject(font);
}

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    switch (message) {
        case WM_PAINT: {
            if (IsWindowEnabled(hwnd)) break;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            paint(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, editProc, kSubclassId); break;
        default: break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void paintDisabledTextInParentColours(HWND edit) {
    SetWindowSubclass(edit, editProc, kSubclassId, 0);
}

}  // namespace lz::ui::win32
