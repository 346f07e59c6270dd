/*
 * Checks the combination arithmetic against brute force. ExpectedCount is compared with known
 * binomial values, ranking and unranking with the order that nested loops produce, and the mask
 * walk with unranking from several starting ranks. Ranks count from zero in lexicographic order of
 * ascending positions. NextCombination advances a position list in place to the one after it, so
 * all three routines must agree on a single order.
 */
#include "combos/core/CombinationCount.h"
#include "combos/core/CombinationMasks.h"
#include "combos/core/CombinationRank.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesseron {
namespace {

// Counts below match must give 0, and C(60, 30) checks that a value near 1.2e17 still comes out
// exact in 64 bits.
TEST(CombinationCountTest, ExpectedCountIsExact) {
    const struct {
        int count, match;
        std::int64_t expected;
    } cases[] = {
        {8, 6, 28},         {8, 7, 8},          {6, 6, 1},
        {3, 6, 0},          {0, 6, 0},          {49, 6, 13983816},
        {59, 7, 341149446}, {60, 7, 386206920}, {60, 30, 118264581564861424},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpectedCount(c.count, c.match), c.expected) << c.count << " " << c.match;
}

TEST(CombinationRankTest, RanksFollowTheNestedLoopsOrder) {
    // Every combination of 4 of 9 positions by nested loops, the first position outermost.
    std::vector<std::vector<int>> loops;
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            for (int c = b + 1; c < 9; ++c)
                for (int d = c + 1; d < 9; ++d) loops.push_back({a, b, c, d});
    std::vector<int> walked{0, 1, 2, 3};
    // walked starts at the rank-0 combination and is compared before each step, so it must always
    // equal loops[rank].
    for (std::size_t rank = 0; rank < loops.size(); ++rank) {
        EXPECT_EQ(walked, loops[rank]) << "rank " << rank;
        EXPECT_EQ(CombinationRank(loops[rank], 9), rank);
        std::vector<int> unranked(4);
        CombinationAtRank(rank, 9, unranked);
        EXPECT_EQ(unranked, loops[rank]);
        const int changed = NextCombination(walked, 9);
        // A negative result comes only from stepping past the last combination, rank C(9, 4) - 1 =
        // 125.
        EXPECT_EQ(changed < 0, rank + 1 == loops.size());
    }
}

TEST(CombinationRankTest, MaskWalkFromAnyRankMatchesUnranking) {
    const std::vector<std::uint64_t> bits{1ULL << 3,  1ULL << 7,  1ULL << 8, 1ULL << 20,
                                          1ULL << 33, 1ULL << 49, 1ULL << 60};
    // Starts step by 4 and each asks for 10 masks, so the start at 32 gets only the 3 ranks that
    // remain.
    const int match = 3;  // 35 rows
    for (std::uint64_t start = 0; start < 35; start += 4) {
        std::vector<std::uint64_t> masks;
        VisitCombinationMasks(bits, match, start, 10, [&](std::uint64_t mask) { masks.push_back(mask); });
        // The walk stops at the last combination instead of wrapping: 35 - start rows when fewer
        // than 10 remain.
        ASSERT_EQ(masks.size(), std::min<std::uint64_t>(10, 35 - start));
        for (std::size_t i = 0; i < masks.size(); ++i) {
            std::vector<int> positions(3);
            CombinationAtRank(start + i, 7, positions);
            // Each mask is the OR of the bits at the unranked positions, so a mask's rank and its
            // positions' rank must line up.
            EXPECT_EQ(masks[i], bits[positions[0]] | bits[positions[1]] | bits[positions[2]]) << start + i;
        }
    }
}

}  // namespace
}  // namespace tesseron
