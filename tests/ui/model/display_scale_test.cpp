// Table pixels at the display's resolution.

#include <gtest/gtest.h>

#include "ui/model/display_scale.h"

namespace lz::test {
namespace {

// One conversion: `pixels` measured at `fromDpi`, and the `result` expected at `dpi`.
struct ScaleCase {
    int pixels;
    int dpi;
    int fromDpi;
    int result;
};

// The result is pixels * dpi / fromDpi, rounded: 295 * 144 / 96 is 442.5 and gives 443, -9 gives
// -13.5 and so -14. A zero on either side leaves the pixels unchanged.
TEST(DisplayScale, RoundsToTheNearestPixelHalvesAwayFromZero) {
    const ScaleCase cases[] = {
        {295, 96, 96, 295},  {295, 144, 96, 443}, {427, 144, 96, 641}, {12, 120, 96, 15},
        {13, 120, 96, 16},   {11, 144, 96, 17},   {1, 120, 96, 1},     {2, 120, 96, 3},
        {0, 192, 96, 0},     {-9, 144, 96, -14},  {-12, 120, 96, -15}, {20, 192, 96, 40},
        {-18, 96, 144, -12}, {17, 96, 144, 11},   {7, 0, 96, 7},       {7, 144, 0, 7},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(ui::scaled(c.pixels, c.dpi, c.fromDpi), c.result)
            << c.pixels << " px from " << c.fromDpi << " to " << c.dpi << " dpi";
    }
    // Without a third argument the source is 96 dpi: 160 * 144 / 96 = 240.
    EXPECT_EQ(ui::scaled(160, 144), 240);
}

}  // namespace
}  // namespace lz::test
