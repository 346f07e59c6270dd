#include "filter/core/HistoryIndex.h"

#include "combos/core/CombinationCount.h"
#include "combos/core/CombinationRank.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>

namespace tesseron {

namespace {
constexpr int kNumberOffset = 32768;

std::uint64_t SubsetSlot(std::uint64_t subset, std::uint64_t tableMask) {
    return (subset * 0x9E3779B97F4A7C15ULL >> 17) & tableMask;
}

// Calls visit(subsetMask) for every `size`-number subset of `mask`; stops when visit returns true.
template <typename Visitor>
bool AnySubset(std::uint64_t mask, int size, Visitor&& visit) {
    std::array<std::uint64_t, 64> bits{};
    int count = 0;
    for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1) bits[static_cast<std::size_t>(count++)] = rest & (~rest + 1);
    if (size > count || size <= 0) return false;
    if (size == count) return visit(mask);
    if (size == count - 1) {
        for (int i = 0; i < count; ++i) {
            if (visit(mask ^ bits[static_cast<std::size_t>(i)])) return true;
        }
        return false;
    }
    std::array<int, 64> positions{};
    for (int i = 0; i < size; ++i) positions[static_cast<std::size_t>(i)] = i;
    const std::span<int> chosen(positions.data(), static_cast<std::size_t>(size));
    do {
        std::uint64_t subset = 0;
        for (int position : chosen) subset |= bits[static_cast<std::size_t>(position)];
        if (visit(subset)) return true;
    } while (NextCombination(chosen, count) >= 0);
    return false;
}
}  // namespace

HistoryIndex::HistoryIndex(std::span<const TicketNumbers> drawings, int match, int greatestOverlap,
                           std::uint64_t rowUniverse)
    : match_(std::clamp(match, 0, kMaxTicketNumbers)), needed_(greatestOverlap + 1), drawingCount_(drawings.size()) {
    postings_.resize(65536);
    std::vector<std::uint64_t> simpleDrawings;
    for (std::size_t index = 0; index < drawings.size(); ++index) {
        std::map<int, std::uint32_t> times;
        for (int position = 0; position < match_; ++position) ++times[drawings[index][static_cast<std::size_t>(position)]];
        for (const auto& [number, count] : times) {
            postings_[static_cast<std::size_t>(number + kNumberOffset)].push_back(
                Posting{static_cast<std::uint32_t>(index), count});
        }
        LayeredDrawing layered;
        for (const auto& [number, count] : times) {
            if (number < 0 || number > 63 || (rowUniverse >> number & 1) == 0) continue;
            if (layered.layers.size() < count) layered.layers.resize(count, 0);
            for (std::uint32_t layer = 0; layer < count; ++layer) layered.layers[layer] |= std::uint64_t{1} << number;
        }
        if (layered.layers.size() > 1) {
            layeredDrawings_.push_back(std::move(layered));
        } else if (!layered.layers.empty()) {
            simpleDrawings.push_back(layered.layers[0]);
        }
    }
    if (needed_ == 1) {
        for (std::uint64_t drawing : simpleDrawings) singleUnion_ |= drawing;
    } else if (needed_ == 2) {
        pairPartners_.assign(64, 0);
        for (std::uint64_t drawing : simpleDrawings) {
            for (std::uint64_t rest = drawing; rest != 0; rest &= rest - 1) {
                pairPartners_[static_cast<std::size_t>(std::countr_zero(rest))] |= drawing & ~(rest & (~rest + 1));
            }
        }
    } else if (needed_ >= 3) {
        std::uint64_t entries = 0;
        for (std::uint64_t drawing : simpleDrawings) entries += BinomialCoefficient(std::popcount(drawing), needed_);
        const std::uint64_t capacity = std::bit_ceil(std::max<std::uint64_t>(16, entries * 2));
        subsetTable_.assign(capacity, 0);
        subsetTableMask_ = capacity - 1;
        for (std::uint64_t drawing : simpleDrawings) AddSubsets(drawing);
    }
}

void HistoryIndex::AddSubsets(std::uint64_t drawingMask) {
    AnySubset(drawingMask, needed_, [&](std::uint64_t subset) {
        std::uint64_t slot = SubsetSlot(subset, subsetTableMask_);
        while (subsetTable_[slot] != 0 && subsetTable_[slot] != subset) slot = (slot + 1) & subsetTableMask_;
        subsetTable_[slot] = subset;
        return false;
    });
}

bool HistoryIndex::HasSubset(std::uint64_t subset) const {
    std::uint64_t slot = SubsetSlot(subset, subsetTableMask_);
    while (subsetTable_[slot] != 0) {
        if (subsetTable_[slot] == subset) return true;
        slot = (slot + 1) & subsetTableMask_;
    }
    return false;
}

bool HistoryIndex::Exceeds(std::uint64_t rowMask) const {
    // Every overlap is at least 0: a greatest overlap below 0 is exceeded by any drawing.
    if (needed_ <= 0) return drawingCount_ > 0;
    // A row of distinct numbers meets each of a drawing's `match` places at most once.
    if (needed_ > match_) return false;
    for (const LayeredDrawing& drawing : layeredDrawings_) {
        int overlap = 0;
        for (std::uint64_t layer : drawing.layers) overlap += std::popcount(rowMask & layer);
        if (overlap >= needed_) return true;
    }
    if (needed_ == 1) return (rowMask & singleUnion_) != 0;
    if (needed_ == 2) {
        for (std::uint64_t rest = rowMask; rest != 0; rest &= rest - 1) {
            if ((pairPartners_[static_cast<std::size_t>(std::countr_zero(rest))] & rowMask) != 0) return true;
        }
        return false;
    }
    return AnySubset(rowMask, needed_, [&](std::uint64_t subset) { return HasSubset(subset); });
}

const std::vector<HistoryIndex::Posting>& HistoryIndex::PostingsOf(int number) const {
    return postings_[static_cast<std::size_t>(number + kNumberOffset)];
}

bool HistoryIndex::Exceeds(std::span<const std::int16_t> row) const {
    if (needed_ <= 0) return drawingCount_ > 0;
    // overlap(drawing) = sum over the row's numbers of how often the drawing holds them.
    thread_local std::vector<std::uint32_t> overlaps;
    thread_local std::vector<std::uint32_t> touched;
    if (overlaps.size() < drawingCount_) overlaps.assign(drawingCount_, 0);
    touched.clear();
    bool exceeded = false;
    for (std::int16_t number : row) {
        for (const Posting& posting : PostingsOf(number)) {
            std::uint32_t& overlap = overlaps[posting.drawing];
            if (overlap == 0) touched.push_back(posting.drawing);
            overlap += posting.times;
            if (overlap >= static_cast<std::uint32_t>(needed_)) exceeded = true;
        }
    }
    for (std::uint32_t drawing : touched) overlaps[drawing] = 0;
    return exceeded;
}

}  // namespace tesseron
