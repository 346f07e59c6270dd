#pragma once
// The checked conditions of one filter run, prepared for asking them of millions of rows.
//
// A row of distinct numbers 0..63 is a 64-bit mask, and nearly every statistic is a count of
// the row's numbers in a fixed set, so it is one popcount against a mask built from the very
// definition of that statistic. The sum adds the popcounts of the numbers' bit planes; the AC
// value counts the distinct differences in the OR of the row shifted by each of its numbers.
// Rows that are not distinct numbers 0..63 (repeats, negative or large typed numbers) are
// measured by the definitions themselves.

#include "combos/core/TicketNumbers.h"
#include "filter/core/FilterEngine.h"
#include "filter/core/HistoryIndex.h"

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

    // A row of `match` distinct numbers 0..63 in ascending order, as a mask.
    bool PassesAscendingMask(std::uint64_t mask) const {
        if (positionalChecked_) {
            const int first = std::countr_zero(mask);
            const int last = 63 - std::countl_zero(mask);
            if (!PassesPositional(first, last, std::popcount(mask & (mask >> 1)))) return false;
        }
        return PassesSetConditions(mask);
    }

    // Any row; its first `match` numbers are measured.
    bool PassesRow(const TicketNumbers& row) const;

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
        if (sum_.checked) {
            int sum = 0;
            for (int plane = 0; plane < 6; ++plane) sum += std::popcount(mask & sumPlanes_[plane]) << plane;
            if (!Within(sum, sum_.lower, sum_.upper)) return false;
        }
        for (const CountBound& count : counts_) {
            if (!Within(std::popcount(mask & count.mask), count.lower, count.upper)) return false;
        }
        if (fixedChecked_ && (fixedImpossible_ || (mask & fixedRequired_) != fixedRequired_)) return false;
        if (ac_.checked) {
            std::uint64_t differences = 0;
            for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1) differences |= mask >> std::countr_zero(rest);
            const int distinct = std::popcount(differences & ~std::uint64_t{1});
            if (!Within(distinct - (match_ - 1), ac_.lower, ac_.upper)) return false;
        }
        return !history_ || !history_->Exceeds(mask);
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

}  // namespace tesseron
