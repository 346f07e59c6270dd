#include "app/core/GoldenPlacement.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

TEST(GoldenPlacementTest, PutsTheVerticalCentreAtTheGoldenSection) {
    // A 768-pixel screen is 11520 twips high: 11520 * 0.381966 - 3975 = 425.
    const WindowOrigin origin = GoldenPlacement(1024 * 15, 11520, 10575, 7950);
    EXPECT_EQ(origin.top, 425);
    EXPECT_EQ(origin.left, (1024 * 15 - 10575) / 2);
    // A window taller than the golden section allows starts above the screen's top edge.
    EXPECT_LT(GoldenPlacement(800, 600, 400, 600).top, 0);
}

}  // namespace
}  // namespace tesseron
