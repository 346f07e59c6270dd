/*
 * Checks what the orbit search builds on, then the search itself: finite-field arithmetic for
 * several orders, the sizes of named library groups, and the path from LibraryGroup through
 * BuildOrbitProgram and GreedyOrbitCover to DesignFromChoice and the exact VerifyDesign check. The
 * last test runs SolveForGroup, which needs the cbc solver and is skipped without it. Each design
 * it finds must stay within a size bound and pass the exact check.
 */
#include "CbcSolver.h"
#include "FiniteField.h"
#include "GroupLibrary.h"
#include "OrbitStage.h"

#include <gtest/gtest.h>

namespace tesseron::matrixgen {
namespace {

TEST(OrbitProgramTest, FieldsSatisfyTheFieldLaws) {
    // Orders 16, 25, 27, 32 and 17 are prime powers; 12, tried at the end, is not, and Make must
    // refuse it.
    for (int q : {16, 25, 27, 32, 17}) {
        SCOPED_TRACE(q);
        const auto field = FiniteField::Make(q);
        ASSERT_TRUE(field);
        // The generator's powers run through every non-zero element once.
        std::vector<bool> seen(static_cast<std::size_t>(q), false);
        // Marks PrimitivePower(0) up to PrimitivePower(q-2); q-1 marks adding up to q-1 distinct
        // entries means no power repeats.
        for (int i = 0; i < q - 1; ++i) seen[static_cast<std::size_t>(field->PrimitivePower(i))] = true;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), q - 1);
        for (int a = 0; a < q; ++a) {
            EXPECT_EQ(field->Add(a, 0), a);
            EXPECT_EQ(field->Multiply(a, 1), a);
            for (int b = 0; b < q; ++b) {
                // Distributivity over every triple is q cubed checks, 32768 for q = 32; ASSERT
                // ends the case at the first mismatch.
                for (int c = 0; c < q; ++c) {
                    ASSERT_EQ(field->Multiply(a, field->Add(b, c)),
                              field->Add(field->Multiply(a, b), field->Multiply(a, c)));
                }
            }
        }
    }
    EXPECT_FALSE(FiniteField::Make(12));
}

TEST(OrbitProgramTest, LibraryGroupsHaveTheirOrders) {
    struct Case {
        int n;
        const char* name;
        std::size_t order;
    };
    const Case cases[] = {
        {16, "aff(GF16,d5)", 80},   {17, "aff(Z17,d8)", 136},       {26, "aff(GF25,d12)+1", 300},
        {22, "3xZ7(d3,rot)+1", 63}, {21, "3xZ7(d6,sym)", 252},      {27, "aff(GF27,d13)", 351},
        {21, "C11*C10", 110},       {23, "aff(Z11,d5)*C11+1", 605},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto group = LibraryGroup(c.n, c.name);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->elements.size(), c.order);
        for (const Permutation& element : group->elements) ASSERT_EQ(element.size(), static_cast<std::size_t>(c.n));
    }
}

TEST(OrbitProgramTest, GreedyOrbitCoverIsAVerifiedDesign) {
    const DesignParameters parameters{17, 6, 6, 5};
    const auto group = LibraryGroup(17, "aff(Z17,d8)");
    ASSERT_TRUE(group);
    const auto program = BuildOrbitProgram(parameters, *group, {});
    ASSERT_TRUE(program);
    // C(17,6) = 12376 blocks in orbits of at most 136.
    EXPECT_GE(program->orbitBase.size(), 12376u / 136);
    Random random(7);
    const auto chosen = GreedyOrbitCover(*program, random, Clock::now());
    const auto design = DesignFromChoice(*program, chosen, 4, random);
    ASSERT_TRUE(design);
    // The built design may come out smaller than the chosen orbits' cost, but never larger.
    EXPECT_LE(static_cast<long>(design->size()), ChoiceCost(*program, chosen));
    // Dropping one orbit of a pruned cover loses the guarantee.
    auto fewer = chosen;
    // Removes the last orbit chosen; the check expects the remaining orbits to leave some drawn
    // set uncovered.
    fewer.pop_back();
    EXPECT_FALSE(VerifyDesign(parameters, ExpandOrbits(*program, fewer)));
}

// Known results of the orbit programs; each design goes through the exact check.
TEST(OrbitProgramTest, ProgramsReproduceKnownDesigns) {
    if (!CbcAvailable()) GTEST_SKIP() << "cbc is not installed";
    struct Case {
        DesignParameters parameters;
        const char* group;
        std::size_t atMost;
    };
    const Case cases[] = {
        {{21, 7, 5, 4}, "3xZ7(d6,sym)", 108},
        {{17, 6, 6, 5}, "aff(Z17,d8)", 408},
        {{16, 6, 5, 5}, "aff(GF16,d5)", 808},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameters.Name() + " " + c.group);
        const auto group = LibraryGroup(c.parameters.n, c.group);
        ASSERT_TRUE(group);
        OrbitStageOptions options;
        options.greedySeconds = 0.5;
        options.cbcSeconds = 5;
        Random random(1);
        // The 30 s deadline bounds the whole call, and the options give 0.5 s to greedy and 5 s to
        // cbc. Progress messages are discarded.
        const auto found = SolveForGroup(c.parameters, *group, options, random, Clock::now() + std::chrono::seconds(30),
                                         [](const std::string&) {});
        ASSERT_TRUE(found);
        EXPECT_LE(found->design.size(), c.atMost);
        EXPECT_TRUE(VerifyDesign(c.parameters, found->design));
    }
}

}  // namespace
}  // namespace tesseron::matrixgen
