#pragma once
// HistoryMatch without comparing every combination with every drawing: does any stored
// drawing share more than `greatestOverlap` numbers with a row?
//
// For rows of distinct numbers 0..63 given as a bitmask, a drawing overlaps a row in at
// least k = greatestOverlap + 1 numbers exactly when one of the row's k-number subsets is a
// subset of the drawing; so the k-subsets of every drawing go into a hash set and a row asks
// for its own k-subsets. Drawings that repeat a number (short drawings padded with zeros,
// hand-entered oddities) count each repeat again and are checked directly. Rows that are not
// distinct numbers 0..63 are answered exactly through per-number lists of drawings.

#include "combos/core/TicketNumbers.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tesseron {

class HistoryIndex {
public:
    // `drawings`: each drawing's first `match` numbers (missing ones 0). `rowUniverse`: every
    // number a bitmask row may hold; drawing numbers outside it can never meet such a row.
    HistoryIndex(std::span<const TicketNumbers> drawings, int match, int greatestOverlap, std::uint64_t rowUniverse);

    // A row of `match` distinct numbers 0..63, as a bitmask.
    bool Exceeds(std::uint64_t rowMask) const;
    // Any row of `match` numbers, by the definition's count of equal pairs.
    bool Exceeds(std::span<const std::int16_t> row) const;

private:
    struct LayeredDrawing {
        // Layer c holds the numbers the drawing holds at least c + 1 times.
        std::vector<std::uint64_t> layers;
    };
    struct Posting {
        std::uint32_t drawing;
        std::uint32_t times;
    };

    void AddSubsets(std::uint64_t drawingMask);
    bool HasSubset(std::uint64_t subset) const;
    const std::vector<Posting>& PostingsOf(int number) const;

    int match_ = 0;
    int needed_ = 0;  // greatestOverlap + 1
    std::size_t drawingCount_ = 0;
    std::uint64_t singleUnion_ = 0;                   // needed 1: any number of any drawing
    std::vector<std::uint64_t> pairPartners_;         // needed 2: per number, those it was drawn with
    std::vector<std::uint64_t> subsetTable_;          // needed 3+: open addressing, 0 = empty
    std::uint64_t subsetTableMask_ = 0;
    std::vector<LayeredDrawing> layeredDrawings_;
    std::vector<std::vector<Posting>> postings_;      // by number + 32768
};

}  // namespace tesseron
