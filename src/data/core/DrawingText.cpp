/*
 * Builds the exported line of a drawing: label, blank, result, and "-bonus" only when ShownBonus
 * keeps a bonus.
 */
#include "data/core/DrawingText.h"

#include "common/NumberText.h"

namespace tesseron {

std::string DrawingTextLine(const DrawRecord& drawing) {
    std::string line = drawing.lotissue + ' ' + drawing.result;
    if (const std::string bonus = ShownBonus(drawing.result2); !bonus.empty()) line += '-' + bonus;
    return line;
}

std::string ShownBonus(std::string_view result2) {
    const std::string_view trimmed = TrimBlanks(result2);
    // So "0", " 00 " and an empty text all show nothing.
    if (trimmed.empty() || LeadingValue(trimmed) == 0.0) return {};
    return std::string(trimmed);
}

}  // namespace tesseron
