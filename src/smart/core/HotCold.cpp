/*
 * Classifies numbers by how often they appeared in the newest drawings: HotColdWindow takes up to
 * kHotColdWindow newest drawings and orders them oldest first, and ClassifyHotCold counts each
 * number and splits the pool at the counts found at the hot and cold positions of the descending
 * count list. The remaining helpers pick random members, lay the group boxes out and format or
 * filter ticked numbers. Data flows through HotColdGroups only; no state is kept between calls.
 */
#include "smart/core/HotCold.h"

#include "common/NumberText.h"
#include "common/SmallSorts.h"

#include <algorithm>
#include <cmath>

namespace tesseron {

std::vector<DrawRecord> HotColdWindow(std::span<const DrawRecord> newestFirst) {
    // The drawing order is the store's label order (ReadDrawings, newest first). Should the
    // store order labels differently, this is the place that follows it.
    const std::size_t taken = std::min(newestFirst.size(), kHotColdWindow);
    // Fewer stored drawings than the window simply give a shorter window.
    std::vector<DrawRecord> window(newestFirst.begin(), newestFirst.begin() + static_cast<std::ptrdiff_t>(taken));
    std::reverse(window.begin(), window.end());
    return window;
}

int HotPosition(int from, int match) {
    // Position 0 is clamped to 1 in ClassifyHotCold, so without a match size the hot limit is the
    // highest count.
    if (match == 0) return 0;
    return static_cast<int>(std::floor(static_cast<double>(from) / match));
}

int ColdPosition(int from, int match) {
    // Likewise position `from` makes the cold limit the lowest count.
    if (match == 0) return from;
    return static_cast<int>(std::floor(from - static_cast<double>(from) / match));
}

HotColdGroups ClassifyHotCold(std::span<const DrawRecord> window, int from, int match) {
    // Numbers above kHotColdBoxes are not counted; counts has from + 1 entries so a number indexes
    // its own slot.
    from = std::clamp(from, 0, kHotColdBoxes);
    HotColdGroups groups;
    groups.counts.assign(static_cast<std::size_t>(from) + 1, 0);
    for (const DrawRecord& drawing : window) {
        const ParsedResult parsed = ParseResult(TrimBlanks(drawing.result));
        // Positions 1..match; ParseResult keeps at most eight, the rest read as 0.
        for (int position = 0; position < std::min(match, kMaxParsedNumbers); ++position) {
            const int number = parsed.numbers[static_cast<std::size_t>(position)];
            // Parsed numbers outside 1..from, including the 0 filler, are skipped.
            if (number >= 1 && number <= from) ++groups.counts[static_cast<std::size_t>(number)];
        }
    }
    // With an empty pool every group stays empty and counts holds only index 0.
    if (from == 0) return groups;
    std::vector<std::int16_t> sorted(groups.counts.begin() + 1, groups.counts.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<>());  // descending; equal values need no stable order
    const auto sortedAt = [&](int position) {
        // Positions are 1-based; clamping keeps 0 or values past `from` inside the sorted list.
        return sorted[static_cast<std::size_t>(std::clamp(position, 1, from) - 1)];
    };
    // For 6 of 49 the hot limit is the 8th highest count and the cold limit the 40th; ties at a
    // limit can put more than eight numbers in hot.
    const std::int16_t hotLimit = sortedAt(HotPosition(from, match));
    const std::int16_t coldLimit = sortedAt(ColdPosition(from, match));
    for (int number = 1; number <= from; ++number) {
        const std::int16_t count = groups.counts[static_cast<std::size_t>(number)];
        const auto value = static_cast<std::int16_t>(number);
        // When the limits are equal, as with all counts the same, a number at that count is both
        // hot and cold and none is warm.
        if (count >= hotLimit) groups.hot.push_back(value);
        if (count <= coldLimit) groups.cold.push_back(value);
        if (coldLimit < count && count < hotLimit) groups.warm.push_back(value);
    }
    return groups;
}

namespace {
void PickMembers(RandomSource& source, std::span<const std::int16_t> group, int wanted,
                 std::vector<std::int16_t>& chosen) {
    // Taken indexes are marked, and a draw is repeated until an untaken index comes up, so the
    // picks are distinct.
    std::vector<bool> used(group.size(), false);
    const int size = static_cast<int>(group.size());
    for (int picked = 0; picked < wanted; ++picked) {
        int index = 0;
        do {
            // DrawNumber's result is taken as 1-based and shifted to an index.
            index = DrawNumber(source, size) - 1;
        } while (used[static_cast<std::size_t>(index)]);
        used[static_cast<std::size_t>(index)] = true;
        chosen.push_back(group[static_cast<std::size_t>(index)]);
    }
}
}  // namespace

std::optional<std::vector<std::int16_t>> RandomHotColdChoice(RandomSource& source, const HotColdGroups& groups, int hot,
                                                             int cold, int warm) {
    // Checked before reseeding, so a rejected request leaves the source untouched.
    if (hot < 0 || cold < 0 || warm < 0) return std::nullopt;
    if (hot > static_cast<int>(groups.hot.size()) || cold > static_cast<int>(groups.cold.size()) ||
        warm > static_cast<int>(groups.warm.size())) {
        return std::nullopt;
    }
    source.Reseed();
    std::vector<std::int16_t> chosen;
    PickMembers(source, groups.hot, hot, chosen);
    PickMembers(source, groups.cold, cold, chosen);
    PickMembers(source, groups.warm, warm, chosen);
    return chosen;
}

HotColdPlacement PlaceHotColdBoxes(const HotColdGroups& groups) {
    constexpr int kFirstTop = 240;
    constexpr int kRowStep = 360;
    // Entries 1..8 are the lefts of a row's first eight boxes; entry 0 serves the ninth (member %
    // 9 == 0), which sits rightmost just before the row steps down.
    constexpr int kColumnLefts[9] = {3720, 840, 1200, 1560, 1920, 2280, 2640, 3000, 3360};
    HotColdPlacement placement;
    int top = kFirstTop;
    const std::vector<std::int16_t>* lists[3] = {&groups.hot, &groups.cold, &groups.warm};
    for (int group = 0; group < 3; ++group) {
        placement.labelTop[group] = top;
        int member = 0;
        for (std::int16_t number : *lists[group]) {
            // Numbers without a box are skipped and take no column.
            if (number < 1 || number > kHotColdBoxes) continue;
            ++member;
            placement.boxes.push_back({number, top, kColumnLefts[member % 9]});
            // Ten hot numbers fill one row of nine and put the tenth at the start of the next row.
            if (member % 9 == 0) top += kRowStep;
        }
        // A group of exactly nine has already stepped at its ninth box, so this step leaves a
        // blank row before the next label.
        top += kRowStep;
    }
    return placement;
}

std::string TickedNumbersText(std::span<const std::int16_t> ticked) {
    std::string text;
    for (std::int16_t number : ticked) {
        if (!text.empty()) text += ' ';
        text += TwoDigit(number);
    }
    return text;
}

// The order of `ticked` does not matter: numbers above `from` are dropped and the rest sorted.
std::vector<std::int16_t> NumbersForPad(std::span<const std::int16_t> ticked, int from) {
    std::vector<std::int16_t> numbers;
    for (std::int16_t number : ticked) {
        if (number >= 1 && number <= from) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace tesseron
