#pragma once
// Hot, cold and warm numbers: how often each number of the pool was drawn in the last 20
// drawings, split at the frequency of the h-th and c-th most drawn numbers.

#include "common/RandomChoice.h"
#include "data/core/DrawRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tesseron {

inline constexpr std::size_t kHotColdWindow = 20;
inline constexpr int kHotColdBoxes = 60;

struct HotColdGroups {
    std::vector<std::int16_t> hot;     // ascending
    std::vector<std::int16_t> cold;    // ascending
    std::vector<std::int16_t> warm;    // ascending
    std::vector<std::int16_t> counts;  // counts[v] for v = 1..from (index 0 unused)
};

// The drawings the classification counts, oldest first, out of the game's drawings as
// ReadDrawings gives them (newest first). This is the one place that decides which drawings
// are "the last 20": the label order of the drawing store.
std::vector<DrawRecord> HotColdWindow(std::span<const DrawRecord> newestFirst);

// Hot position h = from / match and cold position c = from - from / match, both towards minus
// infinity; 6 of 49 gives 8 and 40.
int HotPosition(int from, int match);
int ColdPosition(int from, int match);

// CmdHotCold over the window's result texts (bonus numbers are not counted).
HotColdGroups ClassifyHotCold(std::span<const DrawRecord> window, int from, int match);

// CmdHotColdXuan: `hot`, `cold` and `warm` distinct members of the groups, in that order, drawn
// by redrawing taken entries. nullopt (nothing changes) when a wanted count exceeds its group
// or is negative. The source is reseeded once, as each click reseeds from the clock.
std::optional<std::vector<std::int16_t>> RandomHotColdChoice(RandomSource& source, const HotColdGroups& groups, int hot,
                                                             int cold, int warm);

// Where the boxes go: groups hot, cold, warm each start a row with their label; nine boxes a
// row; an empty row step after each group. Positions in twips as the tab lays them out.
struct HotColdPlacement {
    struct Box {
        std::int16_t number = 0;
        int top = 0;
        int left = 0;
    };
    int labelTop[3] = {0, 0, 0};  // hot, cold, warm
    std::vector<Box> boxes;
};
HotColdPlacement PlaceHotColdBoxes(const HotColdGroups& groups);

// Text19: the ticked numbers, two digits each, separated by single blanks.
std::string TickedNumbersText(std::span<const std::int16_t> ticked);

// What the send to the pad ticks: the ticked numbers inside the current pool, ascending.
// Boxes hidden since a switch to a smaller game may still be ticked; they have no pad box.
std::vector<std::int16_t> NumbersForPad(std::span<const std::int16_t> ticked, int from);

}  // namespace tesseron
