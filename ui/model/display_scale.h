#pragma once

namespace lz::ui {

// The resolution the tables' pixels are given at.
inline constexpr int kTableDpi = 96;

// `pixels` measured at `fromDpi` (the tables' 96 unless told) in pixels at
// `dpi`, rounded to the nearest and halves away from zero, as the platforms'
// MulDiv does. The one rule by which a window's rectangles and font heights
// follow the display's resolution. A resolution that is no resolution (0 or
// below, a failed reading) leaves the pixels as they are.
constexpr int scaled(int pixels, int dpi, int fromDpi = kTableDpi) {
    if (fromDpi <= 0 || dpi <= 0) return pixels;
    const long long product = static_cast<long long>(pixels) * dpi;
    const long long half = fromDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / fromDpi
                                         : -((-product + half) / fromDpi));
}

}  // namespace lz::ui
