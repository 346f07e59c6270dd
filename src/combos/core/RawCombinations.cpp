/*
 * Builds the raw store either as explicit rows or as a full combination described by its picked
 * numbers and size. Rows of a full combination are rebuilt by FullCursor: a lone row is unranked,
 * and a run of rows advances one combination at a time. Out-of-range indexes give an empty row.
 */
#include "combos/core/RawCombinations.h"

#include "combos/core/CombinationCount.h"
#include "combos/core/CombinationRank.h"

#include <cassert>

namespace tesseron {

RawCombinations RawCombinations::FullCombination(std::vector<std::int16_t> picked, int match) {
    assert(match >= 1 && match <= kLargestFullMatch && picked.size() < 64);
    RawCombinations raw;
    raw.full_ = true;
    raw.match_ = match;
    // The count is taken while `picked` still holds its numbers; moving it first would count from
    // an empty vector.
    raw.count_ = ExpectedCount(static_cast<int>(picked.size()), match);
    raw.picked_ = std::move(picked);
    return raw;
}

RawCombinations RawCombinations::ExplicitRows(std::vector<TicketNumbers> rows) {
    RawCombinations raw;
    raw.count_ = static_cast<std::int64_t>(rows.size());
    raw.rows_ = std::move(rows);
    return raw;
}

TicketNumbers RawCombinations::Row(std::int64_t index) const {
    // Outside 0..count - 1 the row is an empty TicketNumbers.
    if (index < 0 || index >= count_) return {};
    if (!full_) return rows_[static_cast<std::size_t>(index)];
    // Each call builds a fresh cursor and unranks; walking many rows goes through VisitRange
    // instead.
    return FullCursor(*this, index).Numbers();
}

RawCombinations::FullCursor::FullCursor(const RawCombinations& raw, std::int64_t rank) : raw_(raw) { JumpTo(rank); }

void RawCombinations::FullCursor::JumpTo(std::int64_t rank) {
    const std::span<int> positions(positions_.data(), static_cast<std::size_t>(raw_.match_));
    // VisitSurvivors constructs the cursor at its first survivor and then calls JumpTo with that
    // same rank, which lands here.
    if (rank == rank_) return;
    if (rank == rank_ + 1) {  // the next row: one step instead of unranking
        Advance();
        return;
    }
    // CombinationAtRank writes indexes into picked_, and each slot is then mapped to its number.
    CombinationAtRank(static_cast<std::uint64_t>(rank), static_cast<int>(raw_.picked_.size()), positions);
    for (int slot = 0; slot < raw_.match_; ++slot) numbers_[slot] = raw_.picked_[positions_[slot]];
    rank_ = rank;
}

void RawCombinations::FullCursor::Advance() {
    const std::span<int> positions(positions_.data(), static_cast<std::size_t>(raw_.match_));
    const int changed = NextCombination(positions, static_cast<int>(raw_.picked_.size()));
    // A negative result means there is no further combination: the cursor stays on its row and the
    // rank is unchanged.
    if (changed < 0) return;
    // Only the slots from `changed` on are rewritten; the earlier slots keep their numbers.
    for (int slot = changed; slot < raw_.match_; ++slot) numbers_[slot] = raw_.picked_[positions_[slot]];
    ++rank_;
}

}  // namespace tesseron
