#pragma once
// The checked conditions of one filter run, prepared for asking them of millions of rows.
//
// A row of distinct numbers 0..63 is a 64-bit mask, and nearly every statistic is a count of
// the row's numbers in a fixed set, so it is one popcount against a mask built from the very
// definition of that statistic. The sum adds the popcounts of the numbers' bit planes; the AC
// value counts the distinct differences in the OR of the row shifted by each of its numbers.
// Rows that are not distinct numbers 0..63 (repeats, negative or large typed numbers) are
// measured by the definitions themselves.
//
// A full combination is walked as a tree: the rows that share their first d numbers form a
// subtree, and a subtree is skipped whole once its first d numbers rule out every row in it
// (a count already above its upper bound, or too low to reach its lower bound with the
// numbers left; a sum that cannot end within its bounds; ...). At the last level the rows
// share their first match - 1 numbers and differ in the last, and every condition but the AC
// value and HistoryMatch is settled for all of them at once: given the prefix's count, a count
// condition admits either every last number, those in its set, those outside it, or none; the
// sum, maximum and span admit a range of last numbers. Only the last numbers all of them admit
// are then looked at one by one.

#include "combos/core/TicketNumbers.h"
#include "filter/core/FilterEngine.h"
#include "filter/core/HistoryIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tesseron {

class CompiledFilter {
public:
    // `rowUniverse`: every number a mask row of this run may hold.
    CompiledFilter(const FilterInput& input, std::uint64_t rowUniverse);

    int Match() const { return match_; }

    // Any row; its first `match` numbers are measured.
    bool PassesRow(const TicketNumbers& row) const;

    // The count conditions a subtree must still ask: a condition that every row of the
    // subtree passes whatever its remaining numbers (its count is within bounds and stays
    // within them even if every remaining number counts) is dropped on the way down.
    struct OpenCounts {
        std::array<std::uint8_t, 40> indexes;
        int size = 0;
    };
    OpenCounts AllCounts() const {
        OpenCounts open{};
        for (std::size_t i = 0; i < counts_.size(); ++i) open.indexes[static_cast<std::size_t>(open.size++)] = static_cast<std::uint8_t>(i);
        return open;
    }

    // The first numbers of ascending rows, and what the numbers still to come can add.
    struct PartialRow {
        std::uint64_t mask;        // the numbers so far; the newest is the largest
        int chosen;                // how many
        int sum;                   // their sum
        int smallestLast;          // the least and the most the row's last number can be
        int largestLast;
        int smallestRestSum;       // the least and the most the numbers still to come can add
        int largestRestSum;
    };
    // False when no row that begins with these numbers can pass (true does not promise one).
    // `open`: the count conditions the parent left open; `stillOpen` receives those left open here.
    bool PartialMayPass(const PartialRow& row, const OpenCounts& open, OpenCounts& stillOpen) const;
    // Only HistoryMatch's part of that, for a run's prefix.
    bool PrefixMayPassHistory(std::uint64_t mask) const {
        return !history_ || !history_->ExceedsThroughNewest(mask, std::uint64_t{1} << (63 - std::countl_zero(mask)));
    }

    // For ascending rows `prefix` + one number above it: the numbers of `candidates` (all above
    // the prefix) that the conditions settled per run admit as the last number.
    std::uint64_t AllowedLastNumbers(std::uint64_t prefix, std::uint64_t candidates, const OpenCounts& open) const;
    // The conditions a run cannot settle, for the row `prefix` + `lastNumber` (one bit) that
    // AllowedLastNumbers admitted, where PartialMayPass admitted `prefix`.
    bool PassesLastNumber(std::uint64_t prefix, std::uint64_t lastNumber) const {
        const std::uint64_t row = prefix | lastNumber;
        return PassesAc(row) &&
               (!history_ || (!history_->ExceedsThroughNewest(row, lastNumber) && !history_->ExceedsInRepeatingDrawings(row)));
    }

    // Asks the count conditions that reject most of `sample` first; the result never depends
    // on the order, only the time does.
    void OrderBySelectivity(std::span<const std::uint64_t> sample);

private:
    struct CountBound {
        std::uint64_t mask;
        int lower;
        int upper;
    };
    struct Bound {
        bool checked = false;
        int lower = 0;
        int upper = 0;
        bool Admits(int value) const { return !checked || (lower <= value && value <= upper); }
    };
    struct DefinitionCondition {
        int condition;
        int lower;
        int upper;
    };

    static bool Within(int value, int lower, int upper) { return lower <= value && value <= upper; }

    bool PassesPositional(int first, int last, int consecutive) const {
        return minimum_.Admits(first) && maximum_.Admits(last) && span_.Admits(last > first ? last - first : first - last) &&
               consecutive_.Admits(consecutive);
    }

    bool PassesSetConditions(std::uint64_t mask) const {
        if (sum_.checked && !Within(MaskSum(mask), sum_.lower, sum_.upper)) return false;
        for (const CountBound& count : counts_) {
            if (!Within(std::popcount(mask & count.mask), count.lower, count.upper)) return false;
        }
        if (fixedChecked_ && (fixedImpossible_ || (mask & fixedRequired_) != fixedRequired_)) return false;
        return PassesAc(mask) && (!history_ || !history_->Exceeds(mask));
    }

    bool PassesAc(std::uint64_t mask) const {
        if (!ac_.checked) return true;
        std::uint64_t differences = 0;
        for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1) differences |= mask >> std::countr_zero(rest);
        const int distinct = std::popcount(differences & ~std::uint64_t{1});
        return Within(distinct - (match_ - 1), ac_.lower, ac_.upper);
    }

    int MaskSum(std::uint64_t mask) const {
        int sum = 0;
        for (int plane = 0; plane < 6; ++plane) sum += std::popcount(mask & sumPlanes_[plane]) << plane;
        return sum;
    }

    bool PassesByDefinition(std::span<const std::int16_t> numbers) const;

    int match_ = 0;
    int from_ = 0;
    TicketNumbers reference_{};
    bool positionalChecked_ = false;
    Bound minimum_, maximum_, span_, consecutive_, sum_, ac_;
    std::uint64_t sumPlanes_[6] = {};
    std::vector<CountBound> counts_;
    bool fixedChecked_ = false;
    bool fixedImpossible_ = false;
    std::uint64_t fixedRequired_ = 0;
    std::optional<HistoryIndex> history_;
    std::vector<DefinitionCondition> byDefinition_;  // every checked condition, in stage order
};

// The numbers lower..upper of 0..63 as a mask; empty when the range misses them.
inline std::uint64_t NumbersBetween(int lower, int upper) {
    lower = std::max(lower, 0);
    upper = std::min(upper, 64 - 1);
    if (lower > upper) return 0;
    return (~std::uint64_t{0} >> (64 - 1 - upper)) & (~std::uint64_t{0} << lower);
}

inline bool CompiledFilter::PartialMayPass(const PartialRow& row, const OpenCounts& open, OpenCounts& stillOpen) const {
    const int toCome = match_ - row.chosen;
    const auto reachable = [&](int value, int mostAdded, int lower, int upper) {
        return value <= upper && value + mostAdded >= lower;
    };
    const int first = std::countr_zero(row.mask);
    if (!minimum_.Admits(first)) return false;
    stillOpen.size = 0;
    for (int i = 0; i < open.size; ++i) {
        const std::uint8_t index = open.indexes[static_cast<std::size_t>(i)];
        const CountBound& count = counts_[index];
        const int value = std::popcount(row.mask & count.mask);
        if (!reachable(value, toCome, count.lower, count.upper)) return false;
        if (value < count.lower || value + toCome > count.upper) stillOpen.indexes[static_cast<std::size_t>(stillOpen.size++)] = index;
    }
    if (sum_.checked && (row.sum + row.smallestRestSum > sum_.upper || row.sum + row.largestRestSum < sum_.lower)) {
        return false;
    }
    if (maximum_.checked && (row.smallestLast > maximum_.upper || row.largestLast < maximum_.lower)) return false;
    if (span_.checked && (row.smallestLast - first > span_.upper || row.largestLast - first < span_.lower)) return false;
    if (consecutive_.checked &&
        !reachable(std::popcount(row.mask & (row.mask >> 1)), toCome, consecutive_.lower, consecutive_.upper)) {
        return false;
    }
    if (fixedChecked_) {
        // Numbers still to come are larger than the newest: a fixed number below it is lost.
        const std::uint64_t missing = fixedRequired_ & ~row.mask;
        const std::uint64_t belowNewest = (std::uint64_t{1} << (63 - std::countl_zero(row.mask))) - 1;
        if (fixedImpossible_ || (missing & belowNewest) != 0 || std::popcount(missing) > toCome) return false;
    }
    return PrefixMayPassHistory(row.mask);
}

inline std::uint64_t CompiledFilter::AllowedLastNumbers(std::uint64_t prefix, std::uint64_t candidates,
                                                        const OpenCounts& open) const {
    std::uint64_t allowed = candidates;
    const int first = std::countr_zero(prefix);
    if (!minimum_.Admits(first)) return 0;
    for (int i = 0; i < open.size; ++i) {
        const CountBound& count = counts_[open.indexes[static_cast<std::size_t>(i)]];
        const int inPrefix = std::popcount(prefix & count.mask);
        const std::uint64_t admitted = (Within(inPrefix, count.lower, count.upper) ? ~count.mask : 0) |
                                       (Within(inPrefix + 1, count.lower, count.upper) ? count.mask : 0);
        allowed &= admitted;
        if (allowed == 0) return 0;
    }
    if (sum_.checked) {
        const int prefixSum = MaskSum(prefix);
        allowed &= NumbersBetween(sum_.lower - prefixSum, sum_.upper - prefixSum);
    }
    if (maximum_.checked) allowed &= NumbersBetween(maximum_.lower, maximum_.upper);
    if (span_.checked) allowed &= NumbersBetween(span_.lower + first, span_.upper + first);
    if (consecutive_.checked) {
        // The last number adds an adjacent pair only when it follows the prefix's largest.
        const int pairs = std::popcount(prefix & (prefix >> 1));
        const std::uint64_t following = std::uint64_t{1} << ((63 - std::countl_zero(prefix) + 1) & 63);
        allowed &= (Within(pairs, consecutive_.lower, consecutive_.upper) ? ~following : 0) |
                   (Within(pairs + 1, consecutive_.lower, consecutive_.upper) ? following : 0);
    }
    if (fixedChecked_) {
        const std::uint64_t missing = fixedRequired_ & ~prefix;
        if (fixedImpossible_ || std::popcount(missing) > 1) return 0;
        if (missing != 0) allowed &= missing;
    }
    return allowed;
}

}  // namespace tesseron
