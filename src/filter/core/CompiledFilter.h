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
// subtree. At each node the conditions are asked of all next numbers at once: given the count
// so far and the numbers still to come, a count condition admits every next number, those in
// its set, those outside it, or none, so the next numbers worth descending to are an AND of
// masks; a subtree whose first numbers already rule out every row is never entered. At the
// last level the rows share their first match - 1 numbers and differ in the last, and every
// condition but the AC value and HistoryMatch is then settled exactly (the sum, maximum and
// span admit a range of last numbers). Only the last numbers that all of them admit are looked
// at one by one.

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
    static constexpr int kCountWords = 4;  // up to 32 count conditions, eight a word
    // `rowUniverse`: every number a mask row of this run may hold.
    CompiledFilter(const FilterInput& input, std::uint64_t rowUniverse);

    int Match() const { return match_; }

    // Any row; its first `match` numbers are measured.
    bool PassesRow(const TicketNumbers& row) const;

    // ---- The walk over a full combination (see above) ----

    // The counts of every count condition for a node's numbers, one byte each (a row holds at
    // most eight numbers), so that all conditions are compared at once.
    struct LaneCounts {
        std::array<std::uint64_t, kCountWords> words{};
    };
    LaneCounts WithNumber(const LaneCounts& counts, int number) const {
        LaneCounts added = counts;
        for (int word = 0; word < countWords_; ++word) {
            added.words[static_cast<std::size_t>(word)] +=
                memberBytes_[static_cast<std::size_t>(number)][static_cast<std::size_t>(word)];
        }
        return added;
    }

    // A node of the walk: the first numbers of ascending rows (`mask`, none at the root, the
    // newest the largest; `counts` their counts), `toCome` numbers still to come, `sum` the sum
    // so far. Returns the numbers of `candidates` (all above the newest) that may come next:
    // after any other, no row below the node passes. With one number to come the answer is
    // exact but for the AC value and HistoryMatch.
    std::uint64_t NextNumbers(std::uint64_t mask, int toCome, int sum, std::uint64_t candidates,
                              const LaneCounts& counts) const;

    // A child with numbers still to come after it: whether its sum, last number and span can
    // still end within their bounds.
    struct ChildReach {
        int sum;           // the sum with the child
        int first;         // the row's first number
        int smallestLast;  // the least and the most the row's last number can be
        int largestLast;
        int smallestRestSum;  // the least and the most the numbers after the child can add
        int largestRestSum;
    };
    bool ChildMayReach(const ChildReach& child) const {
        return (!sum_.checked ||
                (child.sum + child.smallestRestSum <= sum_.upper && child.sum + child.largestRestSum >= sum_.lower)) &&
               (!maximum_.checked || (child.smallestLast <= maximum_.upper && child.largestLast >= maximum_.lower)) &&
               (!span_.checked ||
                (child.smallestLast - child.first <= span_.upper && child.largestLast - child.first >= span_.lower));
    }

    // HistoryMatch for the subsets of `mask` that hold its newest number `newest`.
    bool HistoryAdmitsNewest(std::uint64_t mask, std::uint64_t newest) const {
        return !history_ || !history_->ExceedsThroughNewest(mask, newest);
    }

    // One run of rows: a prefix (with its numbers also as bits 63 - n, `reversed`) and every
    // last number above it. The prefix's differences are listed once for the run.
    struct RunPrefix {
        std::uint64_t mask;
        std::uint64_t reversed;
        std::uint64_t differences;
        HistoryIndex::RunSubsets history;
    };
    void PrepareRun(std::uint64_t mask, std::uint64_t reversed, RunPrefix& run) const {
        run.mask = mask;
        run.reversed = reversed;
        run.differences = 0;
        if (ac_.checked) {
            for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1)
                run.differences |= mask >> std::countr_zero(rest);
        }
        if (history_) history_->PrepareRun(mask, run.history);
    }
    // The conditions NextNumbers leaves open, for the row of `run` ending in `lastNumber`.
    bool PassesLastNumber(const RunPrefix& run, int lastNumber) const {
        const std::uint64_t lastBit = std::uint64_t{1} << lastNumber;
        if (ac_.checked) {
            // The new differences last - n are the prefix's reversed bits shifted down to last.
            const std::uint64_t differences = run.differences | (run.reversed >> (63 - lastNumber));
            if (!Within(std::popcount(differences & ~std::uint64_t{1}) - (match_ - 1), ac_.lower, ac_.upper))
                return false;
        }
        if (!history_) return true;
        return !history_->ExceedsWithLast(run.history, lastNumber) &&
               !history_->ExceedsInRepeatingDrawings(run.mask | lastBit);
    }

    // Asks the count conditions of PassesRow that reject most of `sample` first; the result
    // never depends on the order, only the time does.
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
    // Byte-lane comparisons: adding 127 - t to a count of at most 8 sets the lane's top bit
    // exactly when the count exceeds t (t taken within -1..126, which changes no answer).
    struct LaneThresholds {
        std::array<std::uint64_t, kCountWords> above;
    };
    static constexpr std::uint64_t kLaneTops = 0x8080808080808080ULL;
    // The lanes' top bits, gathered into one bit per lane.
    static std::uint8_t GatherLanes(std::uint64_t tops) {
        return static_cast<std::uint8_t>((((tops & kLaneTops) >> 7) * 0x0102040810204080ULL) >> 56);
    }
    void PrepareLanes();

    static bool Within(int value, int lower, int upper) { return lower <= value && value <= upper; }

    bool PassesPositional(int first, int last, int consecutive) const {
        return minimum_.Admits(first) && maximum_.Admits(last) &&
               span_.Admits(last > first ? last - first : first - last) && consecutive_.Admits(consecutive);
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

    // The lanes of the count conditions (see LaneCounts).
    int countWords_ = 0;
    std::array<std::array<std::uint64_t, kCountWords>, 64> memberBytes_{};  // per number: 1 in the lanes it counts in
    LaneThresholds aboveUpper_{}, aboveUpperLessOne_{};                     // count > upper, count > upper - 1
    std::array<LaneThresholds, kMaxTicketNumbers + 1> reachStay_{};         // per numbers to come r: count > lower - r
    std::array<LaneThresholds, kMaxTicketNumbers + 1> reachRise_{};         // count > lower - r - 1
    // Per word of lanes and each pattern of its 8 lanes: the OR of their number sets, and of
    // the sets' complements.
    std::array<std::array<std::uint64_t, 256>, kCountWords> unionOfCounted_{};
    std::array<std::array<std::uint64_t, 256>, kCountWords> unionOfUncounted_{};
};

// The numbers lower..upper of 0..63 as a mask; empty when the range misses them.
inline std::uint64_t NumbersBetween(int lower, int upper) {
    lower = std::max(lower, 0);
    upper = std::min(upper, 64 - 1);
    if (lower > upper) return 0;
    return (~std::uint64_t{0} >> (64 - 1 - upper)) & (~std::uint64_t{0} << lower);
}

inline std::uint64_t CompiledFilter::NextNumbers(std::uint64_t mask, int toCome, int sum, std::uint64_t candidates,
                                                 const LaneCounts& counts) const {
    // A count c now, toCome numbers still to come: the next number keeps it at c ("stay") or
    // takes it to c + 1 ("rise"), and the numbers after that can add up to toCome - 1 more.
    // A next number is lost when a condition counting it cannot rise, or a condition not
    // counting it cannot stay.
    std::uint64_t lost = 0;
    const LaneThresholds& stay = reachStay_[static_cast<std::size_t>(toCome)];
    const LaneThresholds& rise = reachRise_[static_cast<std::size_t>(toCome)];
    for (int word = 0; word < countWords_; ++word) {
        const auto w = static_cast<std::size_t>(word);
        const std::uint64_t now = counts.words[w];
        const std::uint8_t cannotStay = GatherLanes((now + aboveUpper_.above[w]) | ~(now + stay.above[w]));
        const std::uint8_t cannotRise = GatherLanes((now + aboveUpperLessOne_.above[w]) | ~(now + rise.above[w]));
        lost |= unionOfCounted_[w][cannotRise] | unionOfUncounted_[w][cannotStay];
    }
    std::uint64_t allowed = candidates & ~lost;
    auto admitted = [&](int now, std::uint64_t counted, int lower, int upper) {
        const bool canStay = now <= upper && now + toCome - 1 >= lower;
        const bool canRise = now + 1 <= upper && now + toCome >= lower;
        return (canStay ? ~counted : 0) | (canRise ? counted : 0);
    };
    const int newest = mask == 0 ? -1 : 63 - std::countl_zero(mask);
    if (mask == 0 && minimum_.checked) allowed &= NumbersBetween(minimum_.lower, minimum_.upper);
    if (consecutive_.checked) {
        // The next number adds an adjacent pair only when it follows the newest.
        const std::uint64_t following = newest >= 0 && newest < 63 ? std::uint64_t{1} << (newest + 1) : 0;
        allowed &= admitted(std::popcount(mask & (mask >> 1)), following, consecutive_.lower, consecutive_.upper);
    }
    if (fixedChecked_) {
        // Numbers still to come are larger than the newest: a fixed number below it is lost,
        // and the lowest one missing must not be passed over.
        const std::uint64_t missing = fixedRequired_ & ~mask;
        const int stillMissing = std::popcount(missing);
        if (fixedImpossible_ || stillMissing > toCome || (newest >= 0 && (missing & NumbersBetween(0, newest)) != 0))
            return 0;
        if (missing != 0) {
            const int lowest = std::countr_zero(missing);
            allowed &= stillMissing == toCome ? std::uint64_t{1} << lowest : NumbersBetween(0, lowest);
        }
    }
    if (toCome == 1) {
        // The next number is the last: the sum, maximum and span it gives are known.
        const int first = std::countr_zero(mask);
        if (sum_.checked) allowed &= NumbersBetween(sum_.lower - sum, sum_.upper - sum);
        if (maximum_.checked) allowed &= NumbersBetween(maximum_.lower, maximum_.upper);
        if (span_.checked) allowed &= NumbersBetween(span_.lower + first, span_.upper + first);
    }
    return allowed;
}

}  // namespace tesseron
