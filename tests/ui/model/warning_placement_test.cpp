// Where warning windows stand: in the free area's lower right corner, side by
// side, never over one another and never outside the area.
#include <gtest/gtest.h>

#include "ui/model/warning_placement.h"

namespace lz::ui {
namespace {

struct Rect {
    int x, y, w, h;
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(WarningPlacement, SlotsStandSideBySideInsideTheArea) {
    struct Case {
        int areaX, areaY, areaW, areaH, winW, winH;
    };
    // clang-format off
    const Case cases[] = {
        {0,   0,  1024, 768, 270, 140},  // 96 dpi
        {0,   27, 1920, 1053, 405, 210}, // scale 1.5 below a top panel
        {100, 0,  640,  480, 540, 280},  // scale 2: one per row
        {0,   0,  800,  600, 270, 140},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.areaW << "x" << c.areaH << " window " << c.winW);
        std::vector<Rect> placed;
        for (int slot = 0; slot < 4; ++slot) {
            const ScreenPoint p =
                warningOrigin(c.areaX, c.areaY, c.areaW, c.areaH, c.winW, c.winH, slot);
            const Rect r{p.x, p.y, c.winW, c.winH};
            EXPECT_GE(r.x, c.areaX);
            EXPECT_LE(r.x + r.w, c.areaX + c.areaW);
            EXPECT_LE(r.y + r.h, c.areaY + c.areaH);
            for (const Rect& before : placed) EXPECT_FALSE(overlap(r, before)) << "slot " << slot;
            placed.push_back(r);
        }
        // The first in the corner, its margin kept.
        EXPECT_EQ(placed[0].x + c.winW, c.areaX + c.areaW - kWarningMargin);
        EXPECT_EQ(placed[0].y + c.winH, c.areaY + c.areaH - kWarningMargin);
    }
}

// The program's other windows and its message boxes open centred: a warning in
// its place is not under a box of a usual size.
TEST(WarningPlacement, TheFirstIsClearOfACentredBox) {
    const ScreenPoint p = warningOrigin(0, 0, 1024, 768, 270, 140, 0);
    const Rect box{(1024 - 360) / 2, (768 - 160) / 2, 360, 160};
    EXPECT_FALSE(overlap({p.x, p.y, 270, 140}, box));
}

}  // namespace
}  // namespace lz::ui
