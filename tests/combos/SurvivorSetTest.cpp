/*
 * Builds survivor sets from random keep-or-drop choices and checks them against the plain list of
 * kept raw row indices. A SurvivorSet splits the raw rows into fixed-size blocks, each made from
 * the offsets kept inside it. Count, RawIndex and Visit then map survivor ordinals back to raw
 * rows in ascending order. The tests run from empty through sparse and dense to full, and bound
 * the memory cost.
 */
#include "combos/core/SurvivorSet.h"

#include <gtest/gtest.h>

#include <random>

namespace tesseron {
namespace {

// Survivors of a raw list of `rawCount` rows, each row kept with `share`, in blocks of `blockSize`.
std::pair<SurvivorSet, std::vector<std::int64_t>> RandomSet(std::int64_t rawCount, int blockSize, double share,
                                                            std::uint32_t seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution keep(share);
    std::vector<std::int64_t> kept;
    std::vector<SurvivorBlock> blocks;
    // The last block may be short: 100003 rows in blocks of 64 leave 35 rows for the final block,
    // and its rows still stop at rawCount.
    for (std::int64_t start = 0; start < rawCount; start += blockSize) {
        std::vector<std::uint16_t> offsets;
        for (std::int64_t row = start; row < std::min(rawCount, start + blockSize); ++row) {
            if (keep(random)) {
                // Offsets fit in 16 bits because blockSize is at most 65536 here, so an offset is
                // at most 65535.
                offsets.push_back(static_cast<std::uint16_t>(row - start));
                kept.push_back(row);
            }
        }
        blocks.push_back(SurvivorBlock::FromOffsets(offsets, blockSize));
    }
    return {SurvivorSet(rawCount, blockSize, std::move(blocks)), kept};
}

TEST(SurvivorSetTest, SparseAndDenseBlocksGiveTheSameSurvivors) {
    for (const double share : {0.0, 0.01, 0.05, 0.2, 1.0}) {
        for (const int blockSize : {64, 1024, 65536}) {
            const auto [set, kept] = RandomSet(100003, blockSize, share, 7);
            ASSERT_EQ(set.Count(), static_cast<std::int64_t>(kept.size()));
            std::vector<std::int64_t> visited;
            set.Visit(0, set.Count(), [&](std::int64_t raw) { visited.push_back(raw); });
            EXPECT_EQ(visited, kept) << share << " " << blockSize;
            // RawIndex is sampled every 997 ordinals instead of being checked at every one.
            for (std::int64_t ordinal = 0; ordinal < set.Count(); ordinal += 997) {
                EXPECT_EQ(set.RawIndex(ordinal), kept[static_cast<std::size_t>(ordinal)]);
            }
            // A page from the middle.
            std::vector<std::int64_t> page;
            set.Visit(set.Count() / 3, set.Count() / 3 + 1000, [&](std::int64_t raw) { page.push_back(raw); });
            // A thousand ordinals from a third of the way in must match the same span of kept.
            EXPECT_TRUE(std::equal(page.begin(), page.end(), kept.begin() + set.Count() / 3));
        }
    }
}

TEST(SurvivorSetTest, CostsAtMostAboutTwoBytesPerSurvivor) {
    const auto [dense, denseKept] = RandomSet(2000000, 65536, 0.5, 1);
    const auto [sparse, sparseKept] = RandomSet(2000000, 65536, 0.02, 2);
    // At a share of 0.5, one bit per row comes to 1/4 byte per survivor, under the bound of 2/3.
    EXPECT_LE(dense.MemoryBytes(), denseKept.size() * 2 / 3);  // bitmaps: 1/8 byte a row
    // At 2 %, 16-bit offsets cost 2 bytes a survivor, with 4096 bytes of slack for about 31 blocks
    // of 65536 rows.
    EXPECT_LE(sparse.MemoryBytes(), sparseKept.size() * 2 + 4096);
    // A set that keeps every row stores no blocks at all.
    EXPECT_EQ(SurvivorSet::Everything(341149446).MemoryBytes(), 0u);
}

}  // namespace
}  // namespace tesseron
