#pragma once
// The rows of a raw list that passed the filter: ascending raw row indexes, kept in at most
// about two bytes per survivor however large the raw list is.
//
// The raw list is cut into blocks of a fixed power-of-two size (at most 65536 rows). A block
// keeps the 16-bit offsets of its survivors, or a bitmap of its rows once more than one row
// in sixteen survives (the bitmap is then no larger than the offsets would be). A set may
// also stand for every row of the raw list without storing anything.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace tesseron {

class SurvivorBlock {
public:
    SurvivorBlock() = default;
    // `offsets` ascending, each below `blockSize`.
    static SurvivorBlock FromOffsets(std::span<const std::uint16_t> offsets, int blockSize);

    std::int64_t Count() const { return count_; }
    bool IsBitmap() const { return !bitmap_.empty(); }
    // The offset of the survivor `ordinal` (0-based) within the block.
    std::uint32_t OffsetOf(std::int64_t ordinal) const;

    // Calls visit(offset) for the survivors from `firstOrdinal` on, in ascending order, until
    // visit returns false; returns false when it was stopped.
    template <typename Visitor>
    bool VisitFrom(std::int64_t firstOrdinal, Visitor&& visit) const;

    std::size_t MemoryBytes() const {
        return offsets_.capacity() * sizeof(std::uint16_t) + bitmap_.capacity() * sizeof(std::uint64_t);
    }

private:
    std::vector<std::uint16_t> offsets_;
    std::vector<std::uint64_t> bitmap_;
    std::int64_t count_ = 0;
};

class SurvivorSet {
public:
    static constexpr int kLargestBlockSize = 65536;

    SurvivorSet() = default;
    // Every row of a raw list of `rawCount` rows, stored as nothing.
    static SurvivorSet Everything(std::int64_t rawCount);
    // One block per `blockSize` rows of the raw list, in order; the last may be partial.
    SurvivorSet(std::int64_t rawCount, int blockSize, std::vector<SurvivorBlock> blocks);

    std::int64_t Count() const { return count_; }
    std::int64_t RawCount() const { return rawCount_; }
    bool IsEverything() const { return everything_; }

    // The raw index of survivor `ordinal`, 0 <= ordinal < Count().
    std::int64_t RawIndex(std::int64_t ordinal) const;

    // Calls visit(rawIndex) for survivors first .. last - 1 (0-based ordinals), ascending.
    template <typename Visitor>
    void Visit(std::int64_t first, std::int64_t last, Visitor&& visit) const;

    std::size_t MemoryBytes() const;

private:
    std::size_t BlockOf(std::int64_t ordinal) const;

    std::int64_t rawCount_ = 0;
    std::int64_t count_ = 0;
    bool everything_ = false;
    int blockShift_ = 16;
    std::vector<SurvivorBlock> blocks_;
    std::vector<std::int64_t> survivorsBefore_;  // per block, plus the total at the end
};

template <typename Visitor>
bool SurvivorBlock::VisitFrom(std::int64_t firstOrdinal, Visitor&& visit) const {
    if (!IsBitmap()) {
        for (std::size_t i = static_cast<std::size_t>(firstOrdinal); i < offsets_.size(); ++i) {
            if (!visit(static_cast<std::uint32_t>(offsets_[i]))) return false;
        }
        return true;
    }
    std::int64_t ordinal = 0;
    for (std::size_t word = 0; word < bitmap_.size(); ++word) {
        std::uint64_t bits = bitmap_[word];
        const int inWord = std::popcount(bits);
        if (ordinal + inWord <= firstOrdinal) {
            ordinal += inWord;
            continue;
        }
        while (bits != 0) {
            const int bit = std::countr_zero(bits);
            bits &= bits - 1;
            if (ordinal++ < firstOrdinal) continue;
            if (!visit(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(bit)))) return false;
        }
    }
    return true;
}

template <typename Visitor>
void SurvivorSet::Visit(std::int64_t first, std::int64_t last, Visitor&& visit) const {
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, count_);
    if (first >= last) return;
    if (everything_) {
        for (std::int64_t raw = first; raw < last; ++raw) visit(raw);
        return;
    }
    std::int64_t remaining = last - first;
    std::size_t block = BlockOf(first);
    std::int64_t ordinalInBlock = first - survivorsBefore_[block];
    for (; block < blocks_.size() && remaining > 0; ++block, ordinalInBlock = 0) {
        const std::int64_t base = static_cast<std::int64_t>(block) << blockShift_;
        blocks_[block].VisitFrom(ordinalInBlock, [&](std::uint32_t offset) {
            visit(base + offset);
            return --remaining > 0;
        });
    }
}

}  // namespace tesseron
