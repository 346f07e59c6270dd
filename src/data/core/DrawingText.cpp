#include "data/core/DrawingText.h"

namespace tesseron {

std::string DrawingTextLine(const DrawRecord& drawing) {
    std::string line = drawing.lotissue + ' ' + drawing.result;
    if (!drawing.result2.empty()) line += '-' + drawing.result2;
    return line;
}

}  // namespace tesseron
