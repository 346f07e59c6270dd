// Designs joined from designs of two parts of the points, each checked by the exact verifier.

#include "Constructions.h"
#include "SplitConstruction.h"

#include <gtest/gtest.h>

#include <map>

namespace tesseron::matrixgen {
namespace {

// Part designs from pruned greedy covers, remembered so that every split sees the same ones.
class GreedyParts {
public:
    std::optional<Design> operator()(const DesignParameters& part) {
        if (part.p > part.n || part.k > part.n || part.t > part.k) return std::nullopt;
        auto& kept = designs_[part.Name()];
        if (kept.empty()) kept = PruneRedundant(part, GreedyCover(part, {}, random_));
        return kept;
    }

private:
    Random random_{11};
    std::map<std::string, Design> designs_;
};

TEST(SplitConstructionTest, JoinedDesignsPassTheExactCheck) {
    const DesignParameters cases[] = {
        {16, 6, 5, 4}, {14, 6, 6, 4}, {15, 7, 7, 5}, {13, 6, 5, 5}, {18, 6, 4, 3}, {12, 7, 7, 6},
    };
    for (const DesignParameters& parameters : cases) {
        GreedyParts greedy;
        const PartDesigns parts = std::ref(greedy);
        for (int firstPoints = parameters.n - 1; firstPoints * 2 >= parameters.n; --firstPoints) {
            SCOPED_TRACE(parameters.Name() + " first part " + std::to_string(firstPoints));
            const auto built = SplitConstruction(parameters, firstPoints, parts);
            ASSERT_TRUE(built);
            // One choice per way a drawn set can fall between the parts.
            const int secondPoints = parameters.n - firstPoints;
            EXPECT_EQ(built->choices.size(), static_cast<std::size_t>(std::min(parameters.p, firstPoints) -
                                                                      std::max(0, parameters.p - secondPoints) + 1));
            EXPECT_TRUE(VerifyDesign(parameters, built->design));
        }
    }
}

TEST(SplitConstructionTest, OneSplitPointIsAddingAPoint) {
    // 12 + 1 points: S(5, 6, 12) for the drawn sets without the last point, and for the others
    // a covering of the 4-subsets of the first 12 by 5-subsets, each block taking the last point.
    const DesignParameters parameters{13, 6, 5, 5};
    auto parts = [](const DesignParameters& part) -> std::optional<Design> {
        if (auto known = KnownConstruction(part)) return known;
        Random random(2);
        return PruneRedundant(part, GreedyCover(part, {}, random));
    };
    const auto built = SplitConstruction(parameters, 12, parts);
    ASSERT_TRUE(built);
    ASSERT_EQ(built->choices.size(), 2u);
    EXPECT_EQ(built->choices[1].first.Name(), "L-12-6-5-5");  // every drawn point in the first part
    EXPECT_EQ(built->choices[1].blocks, 132u);
    EXPECT_EQ(built->choices[0].first.Name(), "L-12-5-4-4");  // the last point drawn: it joins the block
    EXPECT_TRUE(VerifyDesign(parameters, built->design));
    EXPECT_LE(built->design.size(), 132 + built->choices[0].blocks);
}

TEST(SplitConstructionTest, AFaultyPartIsCaughtAndAMissingOneRefused) {
    const DesignParameters parameters{16, 6, 5, 4};
    GreedyParts greedy;
    // Part designs short of a block no longer guarantee their splits; the join fails the
    // exact check.
    auto faulty = [&](const DesignParameters& part) -> std::optional<Design> {
        auto design = greedy(part);
        if (design && design->size() > 1) design->pop_back();
        return design;
    };
    const auto built = SplitConstruction(parameters, 8, faulty);
    ASSERT_TRUE(built);
    EXPECT_FALSE(VerifyDesign(parameters, built->design)) << built->Describe();
    // Without any pair for some split there is no design at all.
    auto none = [](const DesignParameters& part) -> std::optional<Design> {
        if (part.n == 8 && part.p == 2) return std::nullopt;
        return Design{};
    };
    EXPECT_FALSE(SplitConstruction(parameters, 8, none));
}

}  // namespace
}  // namespace tesseron::matrixgen
