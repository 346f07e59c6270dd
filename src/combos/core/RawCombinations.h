#pragma once
// The unfiltered store of the combination list. A full combination is kept as its picked
// numbers and size only: row r is the combination of lexicographic rank r, recovered on
// demand, so memory does not grow with the list. The wheel's hand-over keeps explicit rows
// of up to seven numbers exactly as typed (above the pool, repeated or short rows included).

#include "combos/core/SurvivorSet.h"
#include "combos/core/TicketNumbers.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tesseron {

class RawCombinations {
public:
    // The largest combination size a full combination enumerates.
    static constexpr int kLargestFullMatch = 7;

    RawCombinations() = default;  // no rows
    // Every combination of `match` of the `picked` numbers (ascending, distinct),
    // 1 <= match <= 7, fewer than 64 numbers.
    static RawCombinations FullCombination(std::vector<std::int16_t> picked, int match);
    static RawCombinations ExplicitRows(std::vector<TicketNumbers> rows);

    std::int64_t Count() const { return count_; }
    bool IsFullCombination() const { return full_; }
    std::span<const std::int16_t> Picked() const { return picked_; }
    int Match() const { return match_; }
    std::span<const TicketNumbers> Rows() const { return rows_; }

    TicketNumbers Row(std::int64_t index) const;

    // visit(index, numbers) for rows first .. last - 1 in order.
    template <typename Visitor>
    void VisitRange(std::int64_t first, std::int64_t last, Visitor&& visit) const;

    // visit(ordinal, numbers) for survivors first .. last - 1 of `survivors`, a set over this store.
    template <typename Visitor>
    void VisitSurvivors(const SurvivorSet& survivors, std::int64_t first, std::int64_t last, Visitor&& visit) const;

private:
    // Walks a full combination from rank `first`, keeping the row in step with its positions.
    class FullCursor {
    public:
        FullCursor(const RawCombinations& raw, std::int64_t rank);
        const TicketNumbers& Numbers() const { return numbers_; }
        std::int64_t Rank() const { return rank_; }
        void Advance();
        void JumpTo(std::int64_t rank);

    private:
        const RawCombinations& raw_;
        std::array<int, kLargestFullMatch> positions_{};
        TicketNumbers numbers_{};
        std::int64_t rank_ = -2;  // no row yet: the first JumpTo unranks
    };

    std::vector<std::int16_t> picked_;
    int match_ = 0;
    bool full_ = false;
    std::vector<TicketNumbers> rows_;
    std::int64_t count_ = 0;
};

template <typename Visitor>
void RawCombinations::VisitRange(std::int64_t first, std::int64_t last, Visitor&& visit) const {
    first = first < 0 ? 0 : first;
    last = last > count_ ? count_ : last;
    if (first >= last) return;
    if (!full_) {
        for (std::int64_t index = first; index < last; ++index) visit(index, rows_[static_cast<std::size_t>(index)]);
        return;
    }
    FullCursor cursor(*this, first);
    for (std::int64_t index = first; index < last; ++index) {
        if (index > first) cursor.Advance();
        visit(index, cursor.Numbers());
    }
}

template <typename Visitor>
void RawCombinations::VisitSurvivors(const SurvivorSet& survivors, std::int64_t first, std::int64_t last,
                                     Visitor&& visit) const {
    std::int64_t ordinal = first < 0 ? 0 : first;
    if (!full_) {
        survivors.Visit(first, last, [&](std::int64_t raw) { visit(ordinal++, rows_[static_cast<std::size_t>(raw)]); });
        return;
    }
    if (ordinal >= last || ordinal >= survivors.Count()) return;
    FullCursor cursor(*this, survivors.RawIndex(ordinal));
    survivors.Visit(first, last, [&](std::int64_t raw) {
        cursor.JumpTo(raw);
        visit(ordinal++, cursor.Numbers());
    });
}

}  // namespace tesseron
