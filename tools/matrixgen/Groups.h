#pragma once
// Permutation groups on the points, for the algebraic constructions and for searching
// designs that a group maps onto themselves.

#include <string>
#include <vector>

namespace tesseron::matrixgen {

using Permutation = std::vector<int>;

struct PermutationGroup {
    std::string name;
    std::vector<Permutation> elements;  // the whole group, identity first
};

// Every product of the generators.
std::vector<Permutation> GroupClosure(const std::vector<Permutation>& generators);

// PSL(2, q) on the projective line over GF(q), q prime, point q being infinity.
PermutationGroup ProjectiveGroup(int q);

// Small groups whose orbits make good building blocks for designs on n points: cyclic
// groups on all or all but one point, two cycles of half length, and affine maps
// x -> ax + b of a prime field with a in a small multiplicative subgroup.
std::vector<PermutationGroup> CandidateGroups(int n);

// The ascending image of an ascending subset.
std::vector<int> ImageOf(const Permutation& element, const std::vector<int>& subset);

}  // namespace tesseron::matrixgen
