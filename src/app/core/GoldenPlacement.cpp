/*
 * Computes a window's top-left corner so that it sits centred across the screen and at the golden
 * section down it.
 */
#include "app/core/GoldenPlacement.h"

#include <cmath>

namespace tesseron {

WindowOrigin GoldenPlacement(long screenWidth, long screenHeight, long windowWidth, long windowHeight) {
    // About 0.382. For a screen 1080 high and a window 400 high, the top is 0.382 × 1080 − 200 ≈
    // 212.5, which lround makes 213.
    const double goldenSection = (3.0 - std::sqrt(5.0)) / 2.0;
    const double top = goldenSection * static_cast<double>(screenHeight) - static_cast<double>(windowHeight) / 2.0;
    // The left value uses integer division, so an odd difference drops its half unit.
    return WindowOrigin{(screenWidth - windowWidth) / 2, std::lround(top)};
}

}  // namespace tesseron
