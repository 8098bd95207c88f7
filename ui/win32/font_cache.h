#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/model/window_template.h"

namespace lz::ui::win32 {

// The fonts of the program's controls: one HFONT per distinct font, made on
// first use and shared by every control and window until the window system
// goes. A control holds its font only by handle, so none may be freed before.
class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // A font the tables give: its face and weight, in the Chinese character
    // set, `height` pixels high (the plan's height at the display's resolution).
    HFONT tableFont(const Font& font, int height);

    // For a control without a font of its own: the default GUI font's height
    // (at the system's resolution, scaled to `dpi`) and weight in a face that
    // holds Chinese. On a system whose default GUI font is Chinese already,
    // at its resolution, that font itself.
    HFONT defaultFont(int dpi);

    // `font` again, its character height `height` pixels.
    HFONT resized(HFONT font, int height);

private:
    struct Made {
        std::wstring face;
        LONG height = 0;
        LONG weight = 0;
        BYTE charSet = 0;
        HFONT font = nullptr;
    };
    HFONT find(const std::wstring& face, LONG height, LONG weight, BYTE charSet);

    std::vector<Made> fonts_;
    std::wstring chineseFace_;
    bool chineseFaceKnown_ = false;
};

// The face for Chinese texts on this system: 宋体 where it is installed, else
// the first face the system has for the GB2312 character set, else empty (the
// font mapper then picks one by the character set alone).
std::wstring chineseFace();

}  // namespace lz::ui::win32
