/*
 * Shrinks an edit control's client area to one line of text and paints the strips this leaves
 * above and below. The subclass procedure lets the control do its own work first, then trims the
 * rectangle in WM_NCCALCSIZE or fills the band after WM_NCPAINT and WM_ENABLE. Font, border and
 * colours are asked of the window each time, so no state has to be kept in step with it.
 */
#include "centred_edit.h"

#include <commctrl.h>

#include "edit_border.h"

namespace lz::ui::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x4c45;  // "LE"

int lineHeight(HWND edit) {
    HDC dc = GetDC(edit);
    auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null while the control uses the system font.
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    return metrics.tmHeight;
}

int borderWidth(HWND edit) {
    switch (editBorder(edit)) {
        case EditBorder::Sunken: return GetSystemMetrics(SM_CXEDGE);
        case EditBorder::Flat: return GetSystemMetrics(SM_CXBORDER);
        case EditBorder::None: break;
    }
    return 0;
}

// Between the border and the client area, in the colours the parent gives.
void fillBand(HWND edit) {
    // The band lies outside the client area, so it takes a window DC. Its origin is the window's
    // corner, hence the two offsets below.
    HDC dc = GetWindowDC(edit);
    RECT window;
    GetWindowRect(edit, &window);
    POINT client{0, 0};
    ClientToScreen(edit, &client);
    RECT inside;
    GetClientRect(edit, &inside);
    OffsetRect(&inside, client.x - window.left, client.y - window.top);
    OffsetRect(&window, -window.left, -window.top);
    const int border = borderWidth(edit);
    InflateRect(&window, -border, -border);
    // Keeps the fill off the text line.
    ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    FillRect(dc, &window, editBackground(edit, dc));
    ReleaseDC(edit, dc);
}

void refreshFrame(HWND edit) {
    // SWP_FRAMECHANGED brings on WM_NCCALCSIZE although the size stays the same.
    SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    switch (message) {
        case WM_NCCALCSIZE: {
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            // When wParam is TRUE, lParam points to NCCALCSIZE_PARAMS, which begins with this same
            // rectangle, so one cast serves both forms.
            RECT& client = *reinterpret_cast<RECT*>(lParam);
            // As Qt places a line edit's text: the spare height split, the odd
            // pixel above.
            const int spare = (client.bottom - client.top) - lineHeight(hwnd);
            // A client 20 pixels high with a 15 pixel line has 5 to spare: 3 go above, 2 stay
            // below. With nothing to spare it keeps its full height.
            if (spare > 0) {
                client.top += (spare + 1) / 2;
                client.bottom = client.top + lineHeight(hwnd);
            }
            return result;
        }
        case WM_NCPAINT: {
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            fillBand(hwnd);
            return result;
        }
        // The brush depends on whether the box is enabled, so the band is filled again.
        case WM_ENABLE: {
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            fillBand(hwnd);
            return result;
        }
        case WM_SETFONT: {
            // The control must hold the new font before the frame is recalculated, because
            // lineHeight asks it for the font.
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            refreshFrame(hwnd);
            return result;
        }
        case WM_NCDESTROY: RemoveWindowSubclass(hwnd, editProc, kSubclassId); break;
        default: break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void centreTextVertically(HWND edit) {
    SetWindowSubclass(edit, editProc, kSubclassId, 0);
    // The box got its first client area before it was subclassed; this has it worked out again.
    refreshFrame(edit);
}

}  // namespace lz::ui::win32
