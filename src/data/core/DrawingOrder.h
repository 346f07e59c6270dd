#pragma once
// The one order of drawings by label. Labels compared as text put drawing 9 after drawing 10,
// so every place that orders drawings uses this instead: labels that are dates (a day number
// in the label range, or a date text of any year) by date, whole numbers by value, anything else as text;
// dates come before numbers, numbers before text. Equal keys ("39571" and "2008-05-03", "7"
// and "007") fall back to the text so that the order stays total.
//
// In SQL: "ORDER BY lotissue COLLATE DRAWORDER" (registered on every connection by Database).
// In C++: CompareDrawingLabels or DrawingLabelLess.

#include <string_view>

namespace tesseron {

inline constexpr const char* kDrawingOrderCollation = "DRAWORDER";

// Negative, zero or positive as `left` comes before, with or after `right`.
int CompareDrawingLabels(std::string_view left, std::string_view right);

struct DrawingLabelLess {
    bool operator()(std::string_view left, std::string_view right) const {
        return CompareDrawingLabels(left, right) < 0;
    }
};

}  // namespace tesseron
