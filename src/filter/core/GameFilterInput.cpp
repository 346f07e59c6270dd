/*
 * Builds one game's filter input and the automatic scheme's drawing positions, both through
 * DrawingPositions over the store's drawings.
 */
#include "filter/core/GameFilterInput.h"

#include "filter/core/DrawingPositions.h"
#include "filter/core/FilterConditions.h"

namespace tesseron {

FilterInput GameFilterInput(int from, int match, const FilterSettings& settings, const TicketNumbers& reference,
                            std::span<const DrawRecord> drawings) {
    FilterInput input;
    input.from = from;
    input.match = match;
    input.settings = settings;
    input.reference = reference;
    // Otherwise history stays empty and no positions are built.
    if (IsConditionChecked(settings, kHistoryMatchCondition)) input.history = DrawingPositions(drawings, match);
    return input;
}

std::vector<TicketNumbers> AutomaticSchemeDrawings(std::span<const DrawRecord> drawings, int match) {
    // A reversed copy; the span itself keeps store order.
    const std::vector<DrawRecord> oldestFirst(drawings.rbegin(), drawings.rend());
    return DrawingPositions(oldestFirst, match);
}

}  // namespace tesseron
