#pragma once
// A colour of the analysis tables and charts as a red, green, blue triple.

namespace tesseron {

struct Rgb {
    int red;
    int green;
    int blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace tesseron
