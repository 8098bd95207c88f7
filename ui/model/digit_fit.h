#pragma once

#include <functional>

namespace lz::ui {

// Every edit box shows two digits whole: a box whose line is too narrow for
// its font draws its text in the largest smaller font in which they fit, so
// that nothing of the first digit scrolls out on the left.
inline constexpr const char* kWidestTwoDigits = "88";
// No font is made smaller than this: below it a digit is not legible anyway.
inline constexpr int kSmallestFitHeight = 8;
// Space kept inside the box's border at either side of the text.
inline constexpr int kEditTextPadding = 1;

// The font height, `height` or the largest below it down to
// kSmallestFitHeight, at which `widthAt(h)` (the width of kWidestTwoDigits
// plus the caret at height h) is at most `lineWidth`.
inline int fittingFontHeight(int height, int lineWidth, const std::function<int(int)>& widthAt) {
    int h = height;
    while (h > kSmallestFitHeight && widthAt(h) > lineWidth) --h;
    return h;
}

}  // namespace lz::ui
