#include "font_cache.h"

#include "display_dpi.h"
#include "ui/model/display_scale.h"
#include "wide_text.h"

namespace lz::ui::win32 {
namespace {

// 宋体 (SimSun), the face of the Chinese system's own dialogs.
constexpr const wchar_t* kSongTi = L"\u5b8b\u4f53";

// Being called back at all proves that the face exists in this character set.
bool hasChineseFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = GB2312_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM out) -> int {
            *reinterpret_cast<bool*>(out) = true;
            // Zero ends the enumeration; one match is enough.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

std::wstring firstChineseFace(HDC dc) {
    LOGFONTW wanted{};
    wanted.lfCharSet = GB2312_CHARSET;
    std::wstring face;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM out) -> int {
            // An "@" face is the same font turned for vertical writing.
            if (font->lfFaceName[0] == L'@') return 1;
            *reinterpret_cast<std::wstring*>(out) = font->lfFaceName;
            // Stops at the first upright face; if none turns up, the string stays empty.
            return 0;
        },
        reinterpret_cast<LPARAM>(&face), 0);
    return face;
}

}  // namespace

std::wstring chineseFace() {
    HDC dc = GetDC(nullptr);
    std::wstring face = hasChineseFace(dc, kSongTi) ? kSongTi : firstChineseFace(dc);
    ReleaseDC(nullptr, dc);
    return face;
}

FontCache::~FontCache() {
    // Only fonts made here are in the list, so the stock font is never deleted.
    for (const Made& made : fonts_) DeleteObject(made.font);
}

HFONT FontCache::find(const std::wstring& face, LONG height, LONG weight, BYTE charSet) {
    for (const Made& made : fonts_) {
        if (made.face == face && made.height == height && made.weight == weight &&
            made.charSet == charSet)
            return made.font;
    }
    HFONT font = CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charSet,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    // A failed creation is not remembered, so the next request tries again.
    if (font) fonts_.push_back({face, height, weight, charSet, font});
    return font;
}

HFONT FontCache::resized(HFONT font, int height) {
    LOGFONTW shape{};
    if (!GetObjectW(font, sizeof shape, &shape)) return font;
    return find(shape.lfFaceName, -height, shape.lfWeight, shape.lfCharSet);
}

HFONT FontCache::tableFont(const Font& font, int height) {
    // A negative height asks GDI for the character height, without the internal leading a positive
    // cell height would include.
    return find(toWide(font.face), -height, font.weight, GB2312_CHARSET);
}

HFONT FontCache::defaultFont(int dpi) {
    const auto stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW system{};
    if (!GetObjectW(stock, sizeof system, &system)) return stock;
    const int fromDpi = systemDpi();
    // The stock font fits only if both character set and resolution match; otherwise a scaled one
    // is made.
    if (system.lfCharSet == GB2312_CHARSET && dpi == fromDpi) return stock;
    system.lfHeight = scaled(system.lfHeight, dpi, fromDpi);
    // Fonts are enumerated once per cache. The flag is separate because an empty face is a valid
    // answer.
    if (!chineseFaceKnown_) {
        chineseFace_ = chineseFace();
        chineseFaceKnown_ = true;
    }
    const std::wstring face =
        system.lfCharSet == GB2312_CHARSET ? std::wstring(system.lfFaceName) : chineseFace_;
    HFONT font = find(face, system.lfHeight, system.lfWeight, GB2312_CHARSET);
    return font ? font : stock;
}

}  // namespace lz::ui::win32
