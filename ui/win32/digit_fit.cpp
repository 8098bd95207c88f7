#include "digit_fit.h"

#include "ui/model/digit_fit.h"

namespace lz::ui::win32 {
namespace {

const wchar_t kDigits[] = L"88";

// The character height of `font`, as the tables give heights.
int characterHeight(HDC dc, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

// Measured in a font made for the measurement alone, so that only the font
// chosen goes into the cache.
int digitsWidth(HDC dc, LOGFONTW shape, int height) {
    shape.lfHeight = -height;
    HFONT font = CreateFontIndirectW(&shape);
    if (!font) return 0;
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, kDigits, 2, &extent);
    SelectObject(dc, old);
    DeleteObject(font);
    return extent.cx + 1;  // and the caret
}

void setMargins(HWND edit) {
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELONG(kEditTextPadding, kEditTextPadding));
}

}  // namespace

void keepDigitsWhole(HWND edit, FontCache& fonts) {
    setMargins(edit);
    auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    if (!font) return;
    RECT client{};
    GetClientRect(edit, &client);
    const int line = (client.right - client.left) - 2 * kEditTextPadding;
    LOGFONTW shape{};
    if (!GetObjectW(font, sizeof shape, &shape)) return;
    HDC dc = GetDC(edit);
    const int height = characterHeight(dc, font);
    const int fitted =
        fittingFontHeight(height, line, [&](int h) { return digitsWidth(dc, shape, h); });
    ReleaseDC(edit, dc);
    if (fitted == height) return;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.resized(font, fitted)), TRUE);
    setMargins(edit);  // a new font brings the control's own margins back
}

}  // namespace lz::ui::win32
