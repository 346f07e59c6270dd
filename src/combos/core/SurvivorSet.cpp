/*
 * Stores the survivors of a filtered raw list block by block, each block holding either 16-bit
 * offsets or a bitmap. survivorsBefore_ holds prefix counts, so an ordinal is found with a binary
 * search and then a position inside one block. Everything() stands for the whole raw list with no
 * blocks at all, and RawIndex then returns the ordinal itself.
 */
#include "combos/core/SurvivorSet.h"

#include <cassert>

namespace tesseron {

SurvivorBlock SurvivorBlock::FromOffsets(std::span<const std::uint16_t> offsets, int blockSize) {
    SurvivorBlock block;
    block.count_ = static_cast<std::int64_t>(offsets.size());
    // A bitmap costs blockSize / 8 bytes, the offsets two bytes each.
    if (static_cast<std::int64_t>(offsets.size()) * 16 > blockSize) {
        // For blockSize 65536, 4097 survivors give 65552 > 65536, so the block takes 1024 words
        // (8192 bytes) instead of 8194 bytes of offsets.
        block.bitmap_.assign(static_cast<std::size_t>((blockSize + 63) / 64), 0);
        for (std::uint16_t offset : offsets) block.bitmap_[offset / 64] |= std::uint64_t{1} << (offset % 64);
    } else {
        block.offsets_.assign(offsets.begin(), offsets.end());
    }
    return block;
}

std::uint32_t SurvivorBlock::OffsetOf(std::int64_t ordinal) const {
    // Offsets are indexed directly; a bitmap is scanned up to the ordinal and stopped at the first
    // visit. An ordinal past the count leaves `found` at 0.
    if (!IsBitmap()) return offsets_[static_cast<std::size_t>(ordinal)];
    std::uint32_t found = 0;
    VisitFrom(ordinal, [&](std::uint32_t offset) {
        found = offset;
        return false;
    });
    return found;
}

SurvivorSet SurvivorSet::Everything(std::int64_t rawCount) {
    SurvivorSet set;
    set.rawCount_ = rawCount;
    set.count_ = rawCount;
    set.everything_ = true;
    return set;
}

SurvivorSet::SurvivorSet(std::int64_t rawCount, int blockSize, std::vector<SurvivorBlock> blocks)
    : rawCount_(rawCount), blockShift_(std::countr_zero(static_cast<unsigned>(blockSize))), blocks_(std::move(blocks)) {
    assert(std::has_single_bit(static_cast<unsigned>(blockSize)) && blockSize <= kLargestBlockSize);
    survivorsBefore_.reserve(blocks_.size() + 1);
    std::int64_t total = 0;
    for (const SurvivorBlock& block : blocks_) {
        // For block counts 3, 0, 5 the prefix becomes 0, 3, 3, 8.
        survivorsBefore_.push_back(total);
        total += block.Count();
    }
    survivorsBefore_.push_back(total);
    count_ = total;
}

std::size_t SurvivorSet::BlockOf(std::int64_t ordinal) const {
    // The last block whose first survivor is at or before `ordinal`, skipping empty blocks.
    const auto after = std::upper_bound(survivorsBefore_.begin(), survivorsBefore_.end() - 1, ordinal);
    return static_cast<std::size_t>(after - survivorsBefore_.begin()) - 1;
}

std::int64_t SurvivorSet::RawIndex(std::int64_t ordinal) const {
    if (everything_) return ordinal;
    const std::size_t block = BlockOf(ordinal);
    const std::int64_t base = static_cast<std::int64_t>(block) << blockShift_;
    // The ordinal is made relative to its block before the block resolves it to an offset.
    return base + blocks_[block].OffsetOf(ordinal - survivorsBefore_[block]);
}

std::size_t SurvivorSet::MemoryBytes() const {
    // Capacities are counted, so reserved but unused space is included.
    std::size_t bytes = blocks_.capacity() * sizeof(SurvivorBlock) + survivorsBefore_.capacity() * sizeof(std::int64_t);
    for (const SurvivorBlock& block : blocks_) bytes += block.MemoryBytes();
    return bytes;
}

}  // namespace tesseron
