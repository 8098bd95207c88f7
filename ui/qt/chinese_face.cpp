#include "chinese_face.h"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace lz::ui::qt {
namespace {

const FcChar8* const kSimplifiedChinese = reinterpret_cast<const FcChar8*>("zh-cn");

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

bool coversChinese(FcPattern* font) {
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, kSimplifiedChinese) == FcLangEqual;
}

// Fonts without a spacing are proportional.
bool isProportional(FcPattern* font) {
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

QString familyOf(FcPattern* font) {
    FcChar8* family = nullptr;
    if (!font || FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

}  // namespace

QString installedChineseFace() {
    if (!FcInit()) return {};
    std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_LANG, kSimplifiedChinese);
    FcPatternAddInteger(pattern.get(), FC_SPACING, FC_PROPORTIONAL);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // The best match is nearly always it.
    {
        std::unique_ptr<FcPattern, PatternFree> best(FcFontMatch(nullptr, pattern.get(), &result));
        if (best && coversChinese(best.get()) && isProportional(best.get()))
            return familyOf(best.get());
    }
    // Else the fonts in the order fontconfig would choose them, without
    // trimming those that add no coverage: the first proportional face that
    // has the language wins, the first that has it at all else.
    std::unique_ptr<FcFontSet, FontSetFree> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) return {};
    FcPattern* firstChinese = nullptr;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        if (!coversChinese(font)) continue;
        if (!firstChinese) firstChinese = font;
        if (isProportional(font)) {
            firstChinese = font;
            break;
        }
    }
    return familyOf(firstChinese);
}

}  // namespace lz::ui::qt
