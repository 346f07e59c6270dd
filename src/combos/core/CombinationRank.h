#pragma once
// Lexicographic rank of a combination of positions: the full combination's rows in the
// order its nested loops produced them (first position outermost). Rows are never stored;
// a row is recovered from its rank, and a run of rows is walked with NextCombination.
//
// Positions are 0-based indexes into the picked numbers, strictly ascending.

#include <cstdint>
#include <span>

namespace tesseron {

// The rank of `positions` among all combinations of positions.size() of `count` items.
std::uint64_t CombinationRank(std::span<const int> positions, int count);

// Writes the combination of `rank` into `positions` (its size is the combination size).
// A rank at or beyond C(count, size) leaves the last combination.
void CombinationAtRank(std::uint64_t rank, int count, std::span<int> positions);

// Steps `positions` to the next combination in lexicographic order and returns the lowest
// slot that changed (every slot from it on was rewritten); -1 after the last combination.
int NextCombination(std::span<int> positions, int count);

}  // namespace tesseron
