/*
 * Trims and parses a drawing's result text, then hands its parsed numbers and the match to
 * FirstPositions; the span overload does this for each drawing in order.
 */
#include "filter/core/DrawingPositions.h"

#include "common/NumberText.h"

namespace tesseron {

TicketNumbers DrawingPositions(const DrawRecord& drawing, int match) {
    const ParsedResult parsed = ParseResult(TrimBlanks(drawing.result));
    // Only the first parsed.count entries of the parse buffer are passed on, so unused slots never
    // reach FirstPositions.
    return FirstPositions(std::span(parsed.numbers.data(), static_cast<std::size_t>(parsed.count)), match);
}

std::vector<TicketNumbers> DrawingPositions(std::span<const DrawRecord> drawings, int match) {
    std::vector<TicketNumbers> positions;
    positions.reserve(drawings.size());
    for (const DrawRecord& drawing : drawings) positions.push_back(DrawingPositions(drawing, match));
    return positions;
}

}  // namespace tesseron
