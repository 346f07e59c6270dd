#pragma once
// The drawing text line of exported drawing files: the label as stored, a blank, the result
// text, and "-" with the first bonus number when the drawing has one. Lines end with CR LF.

#include "data/core/DrawRecord.h"

#include <string>

namespace tesseron {

std::string DrawingTextLine(const DrawRecord& drawing);

}  // namespace tesseron
