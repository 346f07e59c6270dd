// The search trusts its incremental bookkeeping for every move; here it is held against a
// state rebuilt from scratch and against the product's exact verifier after random changes.

#include "wheels/core/CoverageState.h"
#include "wheels/core/Descent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tesseron::wheels {
namespace {

// Reference count: each block is added to a fresh state with no removals or replacements, so only
// AddBlock's bookkeeping is involved.
std::size_t RebuiltUncovered(const DesignParameters& parameters, const Design& design) {
    CoverageState fresh(parameters);
    for (const Block& block : design) fresh.AddBlock(block);
    return fresh.Uncovered();
}

TEST(CoverageStateTest, IncrementalCountsMatchARebuildAfterRandomChanges) {
    const DesignParameters cases[] = {{9, 6, 5, 4},  {11, 6, 5, 5}, {12, 7, 7, 6}, {10, 4, 3, 1},
                                      {13, 6, 4, 3}, {12, 7, 7, 5}, {10, 5, 5, 2}};
    for (const DesignParameters& parameters : cases) {
        SCOPED_TRACE(parameters.Name());
        Random random(17);
        CoverageState state(parameters);
        // Starts from a complete greedy cover, so the count must begin at zero.
        for (const Block& block : GreedyCover(parameters, {}, random)) state.AddBlock(block);
        EXPECT_EQ(state.Uncovered(), 0u);
        for (int step = 0; step < 600; ++step) {
            // The index is drawn before the move. Case 0 never removes the last block, so
            // BlockCount stays positive and the modulo never divides by zero.
            const std::size_t index = random() % state.BlockCount();
            // Cases 0, 1 and 2 each come up one time in eight; the other five in eight swap a
            // single point.
            switch (random() % 8) {
                case 0:
                    if (state.BlockCount() > 1) state.RemoveBlock(index);
                    break;
                case 1: state.AddBlock(RandomBlock(parameters, random)); break;
                case 2: state.ReplaceBlock(index, RandomBlock(parameters, random)); break;
                default: {
                    const auto block = state.BlockAt(index);
                    const int leaving = block[random() % block.size()];
                    int coming = 0;
                    // Redraws until the incoming point is not already in the block, so the block
                    // keeps its size with distinct points.
                    do coming = static_cast<int>(random() % static_cast<std::uint64_t>(parameters.n));
                    while (std::find(block.begin(), block.end(), coming) != block.end());
                    state.ReplacePoint(index, leaving, coming);
                }
            }
            const Design design = state.CurrentDesign();
            ASSERT_EQ(state.Uncovered(), RebuiltUncovered(parameters, design)) << "step " << step;
            // The exact verifier must accept exactly when the incremental count is zero.
            ASSERT_EQ(VerifyDesign(parameters, design), state.Uncovered() == 0) << "step " << step;
            // On every 25th step, step 0 included, RemovalDamage must equal the rise in uncovered
            // sets when that block is deleted: 3 uncovered before and 7 after means a damage of 4.
            if (step % 25 == 0) {
                const std::size_t probe = random() % state.BlockCount();
                Design without = design;
                without.erase(without.begin() + static_cast<long>(probe));
                EXPECT_EQ(state.RemovalDamage(probe), static_cast<long>(RebuiltUncovered(parameters, without)) -
                                                          static_cast<long>(state.Uncovered()));
            }
        }
    }
}

TEST(CoverageStateTest, DescentFindsTheKnownSmallWheels) {
    // Sizes the lists advertise for small wheels, reached from a greedy cover.
    struct Case {
        DesignParameters parameters;
        std::size_t size;
    };
    const Case cases[] = {{{10, 6, 5, 4}, 7}, {{12, 6, 5, 4}, 14}, {{9, 7, 7, 6}, 4}, {{7, 6, 5, 5}, 6}};
    // Both local-search methods must reach the advertised sizes, each case starting from the same
    // seed.
    for (const LocalSearch method : {LocalSearch::kAnneal, LocalSearch::kTabu}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.parameters.Name() + (method == LocalSearch::kTabu ? " tabu" : " anneal"));
            Random random(3);
            Design design = PruneRedundant(c.parameters, GreedyCover(c.parameters, {}, random));
            const auto deadline = Clock::now() + std::chrono::seconds(20);
            // Asks for one block fewer each round, each try limited to 2 s. A failed try keeps the
            // design and tries again until the 20 s deadline.
            while (design.size() > c.size && Clock::now() < deadline) {
                if (auto smaller = TryWithFewer(c.parameters, design, design.size() - 1, random, 0.4,
                                                Clock::now() + std::chrono::seconds(2), method)) {
                    design = *smaller;
                }
            }
            // Running out of time above the advertised size fails here.
            EXPECT_EQ(design.size(), c.size);
            EXPECT_TRUE(VerifyDesign(c.parameters, design));
        }
    }
}

}  // namespace
}  // namespace tesseron::wheels
