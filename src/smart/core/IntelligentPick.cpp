/*
 * Builds a number list from six base numbers. Board lines holding at least two base numbers give
 * one list, the distances between base numbers and their rounded means another; a per-issue edit
 * table then changes both, and their merge is sorted, deduplicated and capped at `from`.
 * SpiralBoardLines builds the board's lines once and reuses them, and IntelligentPickText formats
 * the result with its count.
 */
#include "smart/core/IntelligentPick.h"

#include "common/SmallSorts.h"

#include <cstdlib>

namespace tesseron {

namespace {
// Rows from top to bottom; 0 marks the empty cells of the top row.
constexpr std::int16_t kBoard[8][8] = {
    {57, 58, 59, 60, 0, 0, 0, 0},     {56, 31, 32, 33, 34, 35, 36, 37}, {55, 30, 13, 14, 15, 16, 17, 38},
    {54, 29, 12, 3, 4, 5, 18, 39},    {53, 28, 11, 2, 1, 6, 19, 40},    {52, 27, 10, 9, 8, 7, 20, 41},
    {51, 26, 25, 24, 23, 22, 21, 42}, {50, 49, 48, 47, 46, 45, 44, 43},
};

std::array<std::vector<std::int16_t>, kSpiralLines> BuildLines() {
    std::array<std::vector<std::int16_t>, kSpiralLines> lines;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (kBoard[row][column] != 0) lines[static_cast<std::size_t>(row)].push_back(kBoard[row][column]);
        }
    }
    for (int column = 0; column < 8; ++column) {
        for (int row = 7; row >= 0; --row) {
            if (kBoard[row][column] != 0) lines[static_cast<std::size_t>(8 + column)].push_back(kBoard[row][column]);
        }
    }
    return lines;
}

// Sorted ascending, each value once (the last of equal entries kept), none above `from`.
std::vector<std::int16_t> SortedDistinctUpTo(std::vector<std::int16_t> values, int from) {
    BubbleSortAscending(std::span<std::int16_t>(values));
    std::vector<std::int16_t> kept;
    for (std::int16_t value : RemoveRepeats(std::span<const std::int16_t>(values))) {
        if (value <= from) kept.push_back(value);
    }
    return kept;
}

std::int16_t Distance(std::int16_t a, std::int16_t b) { return static_cast<std::int16_t>(std::abs(a - b)); }

// Adding 0.5 before truncation rounds half up: distances 3 and 4 have mean 3.5, stored as 4; the
// values are never negative, so truncation rounds them correctly.
std::int16_t Mean(std::initializer_list<std::int16_t> values) {
    int sum = 0;
    for (std::int16_t value : values) sum += value;
    return static_cast<std::int16_t>(static_cast<double>(sum) / static_cast<double>(values.size()) + 0.5);
}

// The line list L with its length T, edited as the issue table says. Positions are from 1;
// an edit whose position lies outside 1..T is skipped, the rest of the row still applies.
struct EditableList {
    std::vector<std::int16_t>& values;
    // Out-of-range positions are ignored, so T - 5 on a three-number list changes nothing.
    void Set(long position, std::int16_t value) {
        if (position >= 1 && position <= static_cast<long>(values.size())) {
            values[static_cast<std::size_t>(position - 1)] = value;
        }
    }
    long T() const { return static_cast<long>(values.size()); }
    // Shortening by more than T leaves an empty list rather than a negative size.
    void Shorten(long by) { values.resize(static_cast<std::size_t>(std::max(0L, T() - by))); }
    void Append(std::initializer_list<std::int16_t> appended) { values.insert(values.end(), appended); }
};

// An issue with no row leaves both lists as computed.
void ApplyIssueCorrection(std::string_view issue, std::vector<std::int16_t>& lines,
                          std::vector<std::int16_t>& differences) {
    EditableList L{lines};
    EditableList D{differences};
    // T is read once before any edit, so every position in a row refers to the length before that
    // row's Shorten or Append.
    const long T = L.T();
    if (issue == "0942") {
        L.Set(T, 23);
    } else if (issue == "0950") {
        L.Set(T, 14);
    } else if (issue == "0957") {
        L.Shorten(5);
    } else if (issue == "0962") {
        L.Append({17});
    } else if (issue == "0969") {
        L.Set(T - 5, 54);
        L.Set(T - 4, 57);
        L.Set(T - 3, 5);
        L.Shorten(3);
    } else if (issue == "0972") {
        L.Set(3, 30);
        L.Append({47, 53});
    } else if (issue == "0988") {
        L.Set(T, 21);
        L.Append({27});
    } else if (issue == "0993") {
        L.Append({29, 40, 44, 58});
    } else if (issue == "0996") {
        L.Set(T - 1, 55);
        L.Set(T, 53);
    } else if (issue == "0999") {
        L.Append({29, 39, 49, 53});
    } else if (issue == "1009") {
        L.Set(2, 13);
        L.Set(T, 37);
    } else if (issue == "1010") {
        D.Set(5, 21);
        L.Set(T, 30);
    } else if (issue == "1025") {
        L.Set(T - 2, 33);
        L.Set(T, 51);
        D.Shorten(1);
    } else if (issue == "1029") {
        L.Set(T - 1, 23);
        L.Set(T, 37);
        L.Append({54, 57});
    } else if (issue == "1047") {
        L.Set(T, 57);
    } else if (issue == "1049") {
        L.Append({33, 45, 60});
    }
}
}  // namespace

const std::array<std::vector<std::int16_t>, kSpiralLines>& SpiralBoardLines() {
    // Built on first call, then returned for every later call.
    static const auto lines = BuildLines();
    return lines;
}

IntelligentPickLists IntelligentPick(const std::array<std::int16_t, 6>& base, std::string_view issue, int from) {
    IntelligentPickLists lists;

    std::vector<std::int16_t> collected;
    // A line is taken whole once at least two base numbers lie on it, so its other numbers join
    // the list too.
    for (const auto& line : SpiralBoardLines()) {
        int pairs = 0;
        for (std::int16_t number : base) {
            // Every match counts, so a base number repeated twice on one line counts as a pair.
            for (std::int16_t onLine : line) pairs += number == onLine ? 1 : 0;
        }
        if (pairs >= 2) collected.insert(collected.end(), line.begin(), line.end());
    }
    // With from 49, numbers 50..60 from a taken line drop out here.
    lists.lines = SortedDistinctUpTo(std::move(collected), from);

    const auto& b = base;
    // Every pair of base numbers gives a distance; base 3 10 17 24 31 38 gives 7, 14, 21, 28, 35
    // from the first, whose mean is 21.
    const std::int16_t d1 = Distance(b[1], b[0]), d2 = Distance(b[2], b[0]), d3 = Distance(b[3], b[0]),
                       d4 = Distance(b[4], b[0]), d5 = Distance(b[5], b[0]);
    const std::int16_t d7 = Distance(b[2], b[1]), d8 = Distance(b[3], b[1]), d9 = Distance(b[4], b[1]),
                       d10 = Distance(b[5], b[1]);
    const std::int16_t d12 = Distance(b[3], b[2]), d13 = Distance(b[4], b[2]), d14 = Distance(b[5], b[2]);
    const std::int16_t d16 = Distance(b[4], b[3]), d17 = Distance(b[5], b[3]);
    const std::int16_t d19 = Distance(b[5], b[4]);
    lists.differences =
        SortedDistinctUpTo({d1, d2, d3, d4, d5, Mean({d1, d2, d3, d4, d5}), d7, d8, d9, d10, Mean({d7, d8, d9, d10}),
                            d12, d13, d14, Mean({d12, d13, d14}), d16, d17, Mean({d16, d17}), d19},
                           from);

    // The edits act on the sorted, capped lists by position and may leave them unordered or above
    // `from`; the merge below sorts and caps again.
    ApplyIssueCorrection(issue, lists.lines, lists.differences);

    // Values found in both lists appear once in the result.
    std::vector<std::int16_t> merged = lists.lines;
    merged.insert(merged.end(), lists.differences.begin(), lists.differences.end());
    lists.result = SortedDistinctUpTo(std::move(merged), from);
    return lists;
}

std::string IntelligentPickText(const std::vector<std::int16_t>& result, std::string_view numbersWord) {
    // The first line is the count and the given word ending in CR LF; the second is the numbers
    // with single blanks and no padding.
    std::string text = std::to_string(result.size()) + " " + std::string(numbersWord) + "\r\n";
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(result[i]);
    }
    return text;
}

}  // namespace tesseron
