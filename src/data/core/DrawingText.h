#pragma once
// The drawing text line of exported drawing files: the label as stored, a blank, the result
// text, and "-" with the first bonus number when the drawing has one. Lines end with CR LF.
// A drawing entered without a bonus number stores 0 there; that is no bonus, so it is shown
// empty and exported without the "-" part.

#include "data/core/DrawRecord.h"

#include <string>
#include <string_view>

namespace tesseron {

std::string DrawingTextLine(const DrawRecord& drawing);

// The stored bonus text as a user sees it: trimmed, and empty when it holds no number or 0.
std::string ShownBonus(std::string_view result2);

}  // namespace tesseron
