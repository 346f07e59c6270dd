#include "Constructions.h"
#include "Groups.h"
#include "WheelSearch.h"

#include <gtest/gtest.h>

namespace tesseron::matrixgen {
namespace {

TEST(ConstructionsTest, SteinerSystemsAndTheirDerivedDesignsAreExact) {
    // Block counts of Steiner systems: C(n, t) / C(k, t).
    struct Case {
        DesignParameters parameters;
        std::size_t blocks;
    };
    const Case cases[] = {
        {{12, 6, 5, 5}, 132},  {{11, 5, 4, 4}, 66},   {{10, 4, 3, 3}, 30},   {{9, 3, 2, 2}, 12},
        {{24, 6, 5, 5}, 7084}, {{23, 5, 4, 4}, 1771}, {{22, 4, 3, 3}, 385},  {{8, 4, 3, 3}, 14},
        {{16, 4, 3, 3}, 140},  {{20, 4, 3, 3}, 285},  {{32, 4, 3, 3}, 1240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameters.Name());
        const auto design = KnownConstruction(c.parameters);
        ASSERT_TRUE(design);
        EXPECT_EQ(design->size(), c.blocks);
        EXPECT_TRUE(VerifyDesign(c.parameters, *design));
    }
    EXPECT_FALSE(KnownConstruction({14, 4, 3, 3}));  // no quadruple system by doubling
    EXPECT_FALSE(KnownConstruction({12, 6, 6, 5}));  // only coverings are built
}

TEST(ConstructionsTest, ProjectiveGroupHasItsOrder) {
    EXPECT_EQ(ProjectiveGroup(11).elements.size(), 660u);
    EXPECT_EQ(ProjectiveGroup(23).elements.size(), 6072u);
}

TEST(ConstructionsTest, AddingAndDeletingAPointKeepTheGuarantee) {
    // C(v + 1, k, t) <= C(v, k, t) + C(v, k - 1, t - 1), climbing from pairs to 5-subsets.
    Random random(1);
    const Design pairs = GreedyCover({10, 3, 2, 2}, {}, random);
    const Design triples = AddPoint(*KnownConstruction({10, 4, 3, 3}), pairs, 10);
    EXPECT_TRUE(VerifyDesign({11, 4, 3, 3}, triples));
    const Design quadruples = AddPoint(*KnownConstruction({11, 5, 4, 4}), triples, 11);
    EXPECT_TRUE(VerifyDesign({12, 5, 4, 4}, quadruples));
    const Design steiner = *KnownConstruction({12, 6, 5, 5});
    const Design thirteen = AddPoint(steiner, quadruples, 12);
    EXPECT_TRUE(VerifyDesign({13, 6, 5, 5}, thirteen));
    EXPECT_EQ(thirteen.size(), steiner.size() + quadruples.size());
    // Without one block of the smaller design some 5-subset through the new point is lost.
    const Design broken = AddPoint(steiner, Design(quadruples.begin() + 1, quadruples.end()), 12);
    EXPECT_FALSE(VerifyDesign({13, 6, 5, 5}, broken));

    const Design eleven = DeleteLastPoint(steiner, 11);
    EXPECT_TRUE(VerifyDesign({11, 6, 5, 5}, eleven));
    EXPECT_LE(eleven.size(), steiner.size());
    // In a chain, as the seeds do from designs up to three points larger.
    Design chain = steiner;
    for (int points = 11; points >= 9; --points) {
        chain = DeleteLastPoint(chain, points);
        EXPECT_TRUE(VerifyDesign({points, 6, 5, 5}, chain)) << points;
    }
}

}  // namespace
}  // namespace tesseron::matrixgen
