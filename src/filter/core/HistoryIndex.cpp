/*
 * Answers HistoryMatch with structures built once from the drawings. Which structure is used
 * depends on how many shared numbers are too many: a union for one, per-number partner masks for
 * two, and for three or more a Bloom filter in front of an open-addressed table of each drawing's
 * subsets of that size. Drawings that repeat a number keep per-count layers checked whole, and
 * postings by number serve rows given as spans. PrepareRun and ExceedsWithLast share a prefix's
 * subsets across rows that differ only in their last number.
 */
#include "filter/core/HistoryIndex.h"

#include "combos/core/CombinationCount.h"
#include "common/SmallSorts.h"
#include "filter/core/BitCountingKernel.h"

#include <algorithm>

namespace tesseron {

HistoryIndex::HistoryIndex(std::span<const TicketNumbers> drawings, int match, int greatestOverlap,
                           std::uint64_t rowUniverse)
    : match_(std::clamp(match, 0, kMaxTicketNumbers)), needed_(greatestOverlap + 1), drawingCount_(drawings.size()) {
    // Fixed random words (splitmix64), so that runs are repeatable.
    std::uint64_t state = 0x5DEECE66DULL;
    for (std::uint64_t& key : numberKeys_) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        key = z ^ (z >> 31);
    }
    std::vector<std::uint64_t> simpleDrawings;
    for (std::size_t index = 0; index < drawings.size(); ++index) {
        TicketNumbers numbers = drawings[index];
        BubbleSortAscending(std::span(numbers).first(static_cast<std::size_t>(match_)));
        LayeredDrawing layered;
        for (int position = 0; position < match_;) {
            const std::int16_t number = numbers[static_cast<std::size_t>(position)];
            int times = 1;
            while (position + times < match_ && numbers[static_cast<std::size_t>(position + times)] == number) ++times;
            position += times;
            // Postings are kept for every number, even ones no bitmask row can hold, since the
            // span question needs them; a drawing 0,0,5,9,12,30 posts 0 with times 2.
            postings_.push_back(Posting{number, static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(times)});
            // Numbers a bitmask row cannot hold stay out of the masks: if the universe excludes 0,
            // the padded zeros above vanish and that drawing stays simple.
            if (number < 0 || number > 63 || ((rowUniverse >> number) & 1) == 0) continue;
            if (layered.layers.size() < static_cast<std::size_t>(times))
                layered.layers.resize(static_cast<std::size_t>(times), 0);
            for (int layer = 0; layer < times; ++layer)
                layered.layers[static_cast<std::size_t>(layer)] |= std::uint64_t{1} << number;
        }
        // A drawing with no in-universe number is dropped from the masks but still counts in
        // drawingCount_.
        if (layered.layers.size() > 1) {
            layeredDrawings_.push_back(std::move(layered));
        } else if (!layered.layers.empty()) {
            simpleDrawings.push_back(layered.layers[0]);
        }
    }
    // Postings were pushed in drawing order; a stable sort by number keeps that order within each
    // number, as PostingsOf's equal_range needs.
    std::stable_sort(postings_.begin(), postings_.end(),
                     [](const Posting& left, const Posting& right) { return left.number < right.number; });

    if (needed_ == 1) {
        for (std::uint64_t drawing : simpleDrawings) singleUnion_ |= drawing;
    } else if (needed_ == 2) {
        pairPartners_.assign(64, 0);
        for (std::uint64_t drawing : simpleDrawings) {
            for (std::uint64_t rest = drawing; rest != 0; rest &= rest - 1) {
                // rest & (~rest + 1) is rest's lowest bit: for drawing {3,7,9}, number 3 gains 7
                // and 9, and 7 gains 3 and 9.
                pairPartners_[static_cast<std::size_t>(std::countr_zero(rest))] |= drawing & ~(rest & (~rest + 1));
            }
        }
    } else if (needed_ >= 3) {
        std::uint64_t entries = 0;
        for (std::uint64_t drawing : simpleDrawings) entries += BinomialCoefficient(std::popcount(drawing), needed_);
        // 1000 six-number drawings with needed_ 4 give 15 subsets each, 15000 entries and 32768
        // slots, at most half full, so linear probing always reaches an empty slot.
        const std::uint64_t capacity = std::bit_ceil(std::max<std::uint64_t>(16, entries * 2));
        subsetTable_.assign(capacity, 0);
        subsetTableMask_ = capacity - 1;
        // About ten bits per subset, three of them set in one word chosen by the key: a query
        // reads one word, and a few percent of absent subsets get through to the table.
        const std::uint64_t filterBits = std::clamp<std::uint64_t>(std::bit_ceil(entries * 10), 1 << 12, 1 << 20);
        subsetFilter_.assign(filterBits / 64, 0);
        subsetFilterShift_ = 64 - static_cast<unsigned>(std::countr_zero(filterBits / 64));
        for (std::uint64_t drawing : simpleDrawings) {
            history_detail::AnySubset(drawing, needed_, [&](std::uint64_t subset) {
                AddSubset(subset);
                return false;
            });
        }
    }
}

void HistoryIndex::PrepareRun(std::uint64_t prefix, RunSubsets& run) const {
    run.prefix = prefix;
    run.count = -1;
    // The subset lists pay off where the row-by-row question would list subsets itself.
    if (needed_ < 3 || needed_ > match_ || needed_ - 1 > std::popcount(prefix)) return;
    // The list must fit the 64-entry arrays: a prefix of 8 numbers with needed_ 5 has 70
    // four-number subsets and falls back.
    if (BinomialCoefficient(std::popcount(prefix), needed_ - 1) > run.masks.size()) return;
    run.count = 0;
    if (needed_ == std::popcount(prefix)) {
        // The usual case: the prefix less one of its numbers.
        const std::uint64_t prefixKey = FilterKey(prefix);
        for (std::uint64_t rest = prefix; rest != 0; rest &= rest - 1) {
            const auto index = static_cast<std::size_t>(run.count++);
            run.masks[index] = prefix & ~(rest & (~rest + 1));
            // Dropping a number from a key is one XOR with that number's word.
            run.hashes[index] = prefixKey ^ numberKeys_[static_cast<std::size_t>(std::countr_zero(rest))];
        }
        return;
    }
    history_detail::AnySubset(prefix, needed_ - 1, [&](std::uint64_t subset) {
        run.masks[static_cast<std::size_t>(run.count)] = subset;
        run.hashes[static_cast<std::size_t>(run.count)] = FilterKey(subset);
        ++run.count;
        return false;
    });
}

void HistoryIndex::AddSubset(std::uint64_t subset) {
    const std::uint64_t key = FilterKey(subset);
    subsetFilter_[key >> subsetFilterShift_] |= (std::uint64_t{1} << (key & 63)) |
                                                (std::uint64_t{1} << ((key >> 6) & 63)) |
                                                (std::uint64_t{1} << ((key >> 12) & 63));
    std::uint64_t slot = (subset * 0x9E3779B97F4A7C15ULL >> 17) & subsetTableMask_;
    while (subsetTable_[slot] != 0 && subsetTable_[slot] != subset) slot = (slot + 1) & subsetTableMask_;
    subsetTable_[slot] = subset;
}

TESSERON_BIT_COUNTING_KERNEL
bool HistoryIndex::Exceeds(std::uint64_t rowMask) const {
    if (needed_ <= 0) return drawingCount_ > 0;
    if (needed_ > match_) return false;
    if (ExceedsInRepeatingDrawings(rowMask)) return true;
    // Each subset is asked once, as a subset of the row up to the subset's largest number.
    for (std::uint64_t upTo = rowMask; upTo != 0;) {
        const std::uint64_t newest = std::uint64_t{1} << (63 - std::countl_zero(upTo));
        if (ExceedsThroughNewest(upTo, newest)) return true;
        // Row {2,5,9}: 9 is asked with {2,5,9}, then 5 with {2,5}, then 2 with {2}, so each subset
        // is asked once, through its largest number.
        upTo ^= newest;
    }
    return false;
}

std::span<const HistoryIndex::Posting> HistoryIndex::PostingsOf(std::int16_t number) const {
    const auto [begin, end] =
        std::equal_range(postings_.begin(), postings_.end(), Posting{number, 0, 0},
                         [](const Posting& left, const Posting& right) { return left.number < right.number; });
    return {begin, end};
}

bool HistoryIndex::Exceeds(std::span<const std::int16_t> row) const {
    // There is no needed_ > match_ shortcut here: with repeated numbers the count of equal pairs
    // can pass match.
    if (needed_ <= 0) return drawingCount_ > 0;
    // overlap(drawing) = sum over the row's numbers of how often the drawing holds them.
    thread_local std::vector<std::uint32_t> overlaps;
    thread_local std::vector<std::uint32_t> touched;
    // The scratch arrays are per thread, so parallel blocks never share them; they only grow, and
    // every entry is zero again after each call.
    if (overlaps.size() < drawingCount_) overlaps.assign(drawingCount_, 0);
    touched.clear();
    bool exceeded = false;
    for (std::int16_t number : row) {
        for (const Posting& posting : PostingsOf(number)) {
            std::uint32_t& overlap = overlaps[posting.drawing];
            if (overlap == 0) touched.push_back(posting.drawing);
            overlap += posting.times;
            // The loop goes on after exceeding so every touched drawing is listed and reset; row
            // 0,0,7 against a drawing holding 0 twice and 7 once counts 2 + 2 + 1 = 5.
            if (overlap >= static_cast<std::uint32_t>(needed_)) exceeded = true;
        }
    }
    for (std::uint32_t drawing : touched) overlaps[drawing] = 0;
    return exceeded;
}

}  // namespace tesseron
