// The orbit programs trust that a library group is a group acting on the points: the
// programs' rows assume that the images of a covered p-subset are covered alike. Here the
// larger groups are held to the group laws, their known orders and their orbit counts.

#include "GroupLibrary.h"
#include "OrbitProgram.h"
#include "WheelSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace tesseron::matrixgen {
namespace {

Permutation Compose(const Permutation& after, const Permutation& before) {
    Permutation composed(before.size());
    for (std::size_t x = 0; x < before.size(); ++x) composed[x] = after[static_cast<std::size_t>(before[x])];
    return composed;
}

// Every element a permutation of the points, the identity first, and closed under products
// (all pairs for small groups, a random sample of pairs for large ones).
void ExpectGroupLaws(const PermutationGroup& group, int n) {
    const std::set<Permutation> elements(group.elements.begin(), group.elements.end());
    ASSERT_EQ(elements.size(), group.elements.size()) << "repeated elements";
    for (const Permutation& element : group.elements) {
        ASSERT_EQ(element.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(std::set<int>(element.begin(), element.end()).size(), static_cast<std::size_t>(n));
    }
    for (int x = 0; x < n; ++x) ASSERT_EQ(group.elements.front()[static_cast<std::size_t>(x)], x);
    const std::size_t order = group.elements.size();
    if (order <= 400) {
        for (const Permutation& a : group.elements) {
            for (const Permutation& b : group.elements) ASSERT_TRUE(elements.contains(Compose(a, b)));
        }
    } else {
        std::mt19937_64 random(5);
        for (int i = 0; i < 20000; ++i) {
            const Permutation& a = group.elements[random() % order];
            const Permutation& b = group.elements[random() % order];
            ASSERT_TRUE(elements.contains(Compose(a, b)));
        }
    }
}

TEST(GroupLibraryTest, LargerGroupsAreGroupsOfTheirOrders) {
    struct Case {
        int n;
        const char* name;
        std::size_t order;
    };
    const Case cases[] = {
        // PSL(2, q) on the projective line, q odd, even, prime and prime power, points fixed.
        {17, "PSL(2,16)", 4080},
        {19, "PSL(2,17)+1", 2448},
        {26, "PSL(2,25)", 7800},
        {28, "PSL(2,27)", 9828},
        {10, "PSL(2,9)", 360},
        // Semilinear groups: the affine group times the Frobenius automorphisms.
        {27, "aff(GF27,d2,frob)", 162},
        {27, "aff(GF25,d4,frob)+2", 200},
        {26, "aff(GF25,d24,frob)+1", 1200},
        {17, "aff(GF16,d5,frob)+1", 320},
        // Products of two affine groups, one of a prime power field, up to three points fixed.
        {27, "aff(Z17,d2)*aff(GF8,d1)+2", 272},
        {31, "aff(Z19,d3)*aff(GF9,d1)+3", 513},
        {26, "aff(Z13,d4)*aff(Z13,d2)", 1352},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto group = LibraryGroup(c.n, c.name);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->elements.size(), c.order);
        ExpectGroupLaws(*group, c.n);
    }
    // The swapped factors of equal parts are the same group and listed once.
    for (const PermutationGroup& group : GroupLibrary(26, 1352, 1352)) EXPECT_NE(group.name, "aff(Z13,d2)*aff(Z13,d4)");
}

TEST(GroupLibraryTest, OrbitsPartitionTheSubsets) {
    // Orbit sizes of the blocks sum to C(n, k) and each divides the group's order; PSL(2, q)
    // is transitive on the pairs of the line, the semilinear groups on the points of the field.
    struct Case {
        DesignParameters parameters;
        const char* name;
        std::size_t pairOrbits;  // orbits on the 2-subsets
    };
    const Case cases[] = {
        {{17, 5, 4, 3}, "PSL(2,16)", 1},
        {{19, 6, 5, 4}, "PSL(2,17)+1", 2},  // the pairs on the line, those with the fixed point
        {{27, 6, 5, 4}, "aff(GF27,d2,frob)", 0},
        {{27, 6, 5, 4}, "aff(Z17,d2)*aff(GF8,d1)+2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto group = LibraryGroup(c.parameters.n, c.name);
        ASSERT_TRUE(group);
        ProgramLimits limits;
        limits.maxVariables = 100000;
        limits.maxNonZeros = 50000000;
        const auto program = BuildOrbitProgram(c.parameters, *group, limits);
        ASSERT_TRUE(program);
        std::uint64_t total = 0;
        for (int size : program->orbitSize) {
            total += static_cast<std::uint64_t>(size);
            EXPECT_EQ(group->elements.size() % static_cast<std::size_t>(size), 0u) << size;
        }
        EXPECT_EQ(total, Binomial(c.parameters.n, c.parameters.k));
        if (c.pairOrbits > 0) {
            const auto pairs = BuildOrbitProgram({c.parameters.n, 2, 2, 2}, *group, limits);
            ASSERT_TRUE(pairs);
            EXPECT_EQ(pairs->orbitBase.size(), c.pairOrbits);
        }
    }
}

}  // namespace
}  // namespace tesseron::matrixgen
