#pragma once
// Where every window of the program opens: centred horizontally, with its vertical centre at
// (3 - sqrt 5) / 2 of the screen height (the golden section), not at one half.

namespace tesseron {

inline constexpr int kTwipsPerPixel = 15;

struct WindowOrigin {
    long left;
    long top;
};

// All values in the same unit (twips or pixels).
WindowOrigin GoldenPlacement(long screenWidth, long screenHeight, long windowWidth, long windowHeight);

constexpr long TwipsToPixels(long twips) { return twips / kTwipsPerPixel; }

}  // namespace tesseron
