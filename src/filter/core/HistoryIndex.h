#pragma once
// HistoryMatch without comparing every combination with every drawing: does any stored
// drawing share more than `greatestOverlap` numbers with a row?
//
// For rows of distinct numbers 0..63 given as a bitmask, a drawing overlaps a row in at
// least k = greatestOverlap + 1 numbers exactly when one of the row's k-number subsets is a
// subset of the drawing; so the k-subsets of every drawing go into a hash set (behind a
// Bloom filter that answers most absent subsets from the first-level cache) and a row asks
// for its own k-subsets. Drawings that repeat a number (short drawings padded with zeros,
// hand-entered oddities) count each repeat again and are checked directly. Rows that are not
// distinct numbers 0..63 are answered exactly through per-number lists of drawings.

#include "combos/core/CombinationRank.h"
#include "combos/core/TicketNumbers.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace tesseron {

namespace history_detail {
// Calls visit(subsetMask) for every `size`-number subset of `mask`; stops when visit returns true.
template <typename Visitor>
bool AnySubset(std::uint64_t mask, int size, Visitor&& visit) {
    const int count = std::popcount(mask);
    if (size > count || size <= 0) return false;
    if (size == count) return visit(mask);
    std::array<std::uint64_t, 64> bits;  // only the first `count` are written and read
    int written = 0;
    for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1)
        bits[static_cast<std::size_t>(written++)] = rest & (~rest + 1);
    std::array<int, 64> positions;
    for (int i = 0; i < size; ++i) positions[static_cast<std::size_t>(i)] = i;
    const std::span<int> chosen(positions.data(), static_cast<std::size_t>(size));
    do {
        std::uint64_t subset = 0;
        for (int position : chosen) subset |= bits[static_cast<std::size_t>(position)];
        if (visit(subset)) return true;
    } while (NextCombination(chosen, count) >= 0);
    return false;
}
}  // namespace history_detail

class HistoryIndex {
public:
    // `drawings`: each drawing's first `match` numbers (missing ones 0). `rowUniverse`: every
    // number a bitmask row may hold; drawing numbers outside it can never meet such a row.
    HistoryIndex(std::span<const TicketNumbers> drawings, int match, int greatestOverlap, std::uint64_t rowUniverse);

    // A row of `match` distinct numbers 0..63, as a bitmask.
    bool Exceeds(std::uint64_t rowMask) const;
    // Any row of `match` numbers, by the definition's count of equal pairs.
    bool Exceeds(std::span<const std::int16_t> row) const;

    // The bitmask question asked while a row is built in ascending order, one number at a
    // time: only the subsets that hold the newest number (the largest so far) are asked, the
    // others having been asked when their own largest number came. Drawings that repeat a
    // number are left to ExceedsInRepeatingDrawings, asked of whole rows.
    bool ExceedsThroughNewest(std::uint64_t rowMask, std::uint64_t newest) const;
    bool ExceedsInRepeatingDrawings(std::uint64_t rowMask) const;

    // The same for many rows that share all numbers but the last: the prefix's subsets that a
    // last number completes are listed once, and each last number only adds itself to them.
    struct RunSubsets {
        std::uint64_t prefix = 0;
        int count = -1;  // -1: the run is asked row by row
        std::array<std::uint64_t, 64> masks;
        std::array<std::uint64_t, 64> hashes;
    };
    void PrepareRun(std::uint64_t prefix, RunSubsets& run) const;
    bool ExceedsWithLast(const RunSubsets& run, int lastNumber) const;

private:
    struct LayeredDrawing {
        // Layer c holds the numbers the drawing holds at least c + 1 times.
        std::vector<std::uint64_t> layers;
    };
    struct Posting {
        std::int16_t number;
        std::uint32_t drawing;
        std::uint32_t times;
    };

    void AddSubset(std::uint64_t subset);
    bool HasSubset(std::uint64_t subset) const;
    // The Bloom filter keys a subset by the XOR of one random word per number, so that a
    // subset's key with one number more is one XOR away.
    std::uint64_t FilterKey(std::uint64_t subset) const {
        std::uint64_t key = 0;
        for (std::uint64_t rest = subset; rest != 0; rest &= rest - 1)
            key ^= numberKeys_[static_cast<std::size_t>(std::countr_zero(rest))];
        return key;
    }
    bool MayHaveKey(std::uint64_t key) const;
    bool InTable(std::uint64_t subset) const { return MayHaveKey(FilterKey(subset)) && HasSubset(subset); }
    std::span<const Posting> PostingsOf(std::int16_t number) const;

    int match_ = 0;
    int needed_ = 0;  // greatestOverlap + 1
    std::size_t drawingCount_ = 0;
    std::uint64_t singleUnion_ = 0;            // needed 1: any number of any drawing
    std::vector<std::uint64_t> pairPartners_;  // needed 2: per number, those it was drawn with
    std::vector<std::uint64_t> subsetTable_;   // needed 3+: open addressing, 0 = empty
    std::uint64_t subsetTableMask_ = 0;
    std::vector<std::uint64_t> subsetFilter_;  // the Bloom filter over the same subsets, by word
    unsigned subsetFilterShift_ = 0;
    std::array<std::uint64_t, 64> numberKeys_{};
    std::vector<LayeredDrawing> layeredDrawings_;
    std::vector<Posting> postings_;  // by number, then drawing
};

inline bool HistoryIndex::MayHaveKey(std::uint64_t key) const {
    const std::uint64_t bits = (std::uint64_t{1} << (key & 63)) | (std::uint64_t{1} << ((key >> 6) & 63)) |
                               (std::uint64_t{1} << ((key >> 12) & 63));
    return (subsetFilter_[key >> subsetFilterShift_] & bits) == bits;
}

inline bool HistoryIndex::ExceedsWithLast(const RunSubsets& run, int lastNumber) const {
    const std::uint64_t last = std::uint64_t{1} << lastNumber;
    if (run.count < 0) return ExceedsThroughNewest(run.prefix | last, last);
    const std::uint64_t lastKey = numberKeys_[static_cast<std::size_t>(lastNumber)];
    for (int i = 0; i < run.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (MayHaveKey(run.hashes[index] ^ lastKey) && HasSubset(run.masks[index] | last)) return true;
    }
    return false;
}

inline bool HistoryIndex::HasSubset(std::uint64_t subset) const {
    std::uint64_t slot = (subset * 0x9E3779B97F4A7C15ULL >> 17) & subsetTableMask_;
    while (subsetTable_[slot] != 0) {
        if (subsetTable_[slot] == subset) return true;
        slot = (slot + 1) & subsetTableMask_;
    }
    return false;
}

inline bool HistoryIndex::ExceedsInRepeatingDrawings(std::uint64_t rowMask) const {
    for (const LayeredDrawing& drawing : layeredDrawings_) {
        int overlap = 0;
        for (std::uint64_t layer : drawing.layers) overlap += std::popcount(rowMask & layer);
        if (overlap >= needed_) return true;
    }
    return false;
}

inline bool HistoryIndex::ExceedsThroughNewest(std::uint64_t rowMask, std::uint64_t newest) const {
    // Every overlap is at least 0: a greatest overlap below 0 is exceeded by any drawing.
    if (needed_ <= 0) return drawingCount_ > 0;
    // A row of distinct numbers meets each of a drawing's `match` places at most once.
    if (needed_ > match_) return false;
    if (needed_ == 1) return (newest & singleUnion_) != 0;
    if (needed_ == 2) return (pairPartners_[static_cast<std::size_t>(std::countr_zero(newest))] & rowMask) != 0;
    const int rowSize = std::popcount(rowMask);
    if (rowSize < needed_) return false;
    // The usual greatest overlaps leave the row whole or one number short: no subset list.
    if (needed_ == rowSize) return InTable(rowMask);
    const std::uint64_t older = rowMask ^ newest;
    if (needed_ == rowSize - 1) {
        for (std::uint64_t rest = older; rest != 0; rest &= rest - 1) {
            if (InTable(rowMask ^ (rest & (~rest + 1)))) return true;
        }
        return false;
    }
    return history_detail::AnySubset(older, needed_ - 1,
                                     [&](std::uint64_t subset) { return InTable(subset | newest); });
}

}  // namespace tesseron
