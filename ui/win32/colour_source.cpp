/*
 * Answers each colour question from one shared setting, read again at every call, so a switch of
 * source shows at the next call. Detecting and switching are separate steps: useColourSource()
 * takes what the caller passes, such as the result of systemColourSource(), and repaints nothing
 * itself.
 */
#include "colour_source.h"

#include "colour.h"
#include "ui/model/xp_scheme.h"

namespace lz::ui::win32 {
namespace {

ColourSource g_source = ColourSource::XpScheme;
HBRUSH g_xpWindowBrush = nullptr;

bool system() { return g_source == ColourSource::System; }

}  // namespace

ColourSource systemColourSource() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    // A failed query counts as high contrast off, so the XP scheme is the fallback.
    const bool on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                    (contrast.dwFlags & HCF_HIGHCONTRASTON);
    return on ? ColourSource::System : ColourSource::XpScheme;
}

ColourSource colourSource() { return g_source; }

void useColourSource(ColourSource source) { g_source = source; }

COLORREF windowColour() { return system() ? GetSysColor(COLOR_BTNFACE) : gdiColour(xp::kWindow); }

// The system's brushes are its own and follow its colours; the scheme's one
// brush lives as long as the program.
HBRUSH windowBrush() {
    if (system()) return GetSysColorBrush(COLOR_BTNFACE);
    // Made at the first call and kept through switches of source, so a handle given out earlier
    // stays valid. If creation fails, the null is tried again next time.
    if (!g_xpWindowBrush) g_xpWindowBrush = CreateSolidBrush(gdiColour(xp::kWindow));
    return g_xpWindowBrush;
}

COLORREF textColour() { return system() ? GetSysColor(COLOR_BTNTEXT) : gdiColour(xp::kText); }

COLORREF grayTextColour() {
    return system() ? GetSysColor(COLOR_GRAYTEXT) : gdiColour(xp::kGrayText);
}

COLORREF fieldColour() { return system() ? GetSysColor(COLOR_WINDOW) : gdiColour(xp::kField); }

// The scheme's field is white.
HBRUSH fieldBrush() {
    return system() ? GetSysColorBrush(COLOR_WINDOW)
                    : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

COLORREF fieldTextColour() {
    return system() ? GetSysColor(COLOR_WINDOWTEXT) : gdiColour(xp::kText);
}

}  // namespace lz::ui::win32
