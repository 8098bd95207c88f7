#pragma once

namespace lz::ui {

// Where the warning windows stand on the screen's free area: in its lower right
// corner, the first at the right and each further one to the left of the one
// before, so that two warnings stand side by side and none covers another.
// Message boxes and the program's other windows open centred, away from them.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Space kept between a warning window and the area's edge, and between two.
inline constexpr int kWarningMargin = 16;

// The outer top-left corner of the warning window in `slot` (0 the first) for
// a free area of `areaWidth` x `areaHeight` starting at (areaX, areaY). A slot
// beyond the area's width goes back to the right edge one row higher.
inline ScreenPoint warningOrigin(int areaX, int areaY, int areaWidth, int areaHeight,
                                 int windowWidth, int windowHeight, int slot) {
    const int step = windowWidth + kWarningMargin;
    const int perRow = step > 0 ? (areaWidth - kWarningMargin) / step : 1;
    const int columns = perRow > 0 ? perRow : 1;
    const int column = slot % columns;
    const int row = slot / columns;
    return {
        areaX + areaWidth - kWarningMargin - windowWidth - column * step,
        areaY + areaHeight - kWarningMargin - windowHeight - row * (windowHeight + kWarningMargin)};
}

}  // namespace lz::ui
