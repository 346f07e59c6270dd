#pragma once
// The groups the orbit programs prescribe: affine maps x -> ax + b of a prime field or of
// GF(16), GF(25), GF(27), GF(32) with a in the subgroup of order d, acting on the first q
// points with the rest fixed; two or three copies of Z_p with a common multiplier and the
// copies rotated or permuted; and direct products of two such groups on a partition of the
// points. Names are stable, so that a kept design names the group that found it.

#include "Groups.h"

#include <optional>
#include <string>
#include <vector>

namespace tesseron::matrixgen {

// x -> ax + b over GF(q), a of multiplicative order d, on points 0..q-1 of n.
std::optional<PermutationGroup> AffineGroup(int n, int q, int d);

// x -> a·x^s + b over GF(q), a of order d and s any field automorphism (the powers of the
// Frobenius map), on points 0..q-1 of n: the affine group enlarged by the field's own
// symmetries, order q·d·m for q = c^m. Only for q not prime (m > 1).
std::optional<PermutationGroup> SemilinearGroup(int n, int q, int d);

// PSL(2, q) on the projective line over GF(q): points 0..q-1 the field, point q infinity,
// points past q fixed. Order q(q^2 - 1) / gcd(2, q - 1).
std::optional<PermutationGroup> ProjectiveLineGroup(int n, int q);

// The order of PSL(2, q), without building it.
std::size_t ProjectiveLineOrder(int q);

// `copies` copies of Z_p on points c*p + x, with x -> x + 1 and x -> ax (a of order d) on
// every copy at once and the copies rotated cyclically or, with `permuted`, in every order.
std::optional<PermutationGroup> CopiesGroup(int n, int p, int copies, int d, bool permuted);

// The direct product of a group on the first points and one on the next points (the rest
// fixed).
PermutationGroup DirectProduct(int n, const PermutationGroup& first, int firstPoints, const PermutationGroup& second);

// Every group of the families on n points (affine and semilinear groups of a field of n to
// n - 5 points, PSL(2, q) for q + 1 = n or n - 1, copies of Z_p, products of two cyclic or
// affine groups with up to three points fixed) whose order lies in [minOrder, maxOrder].
std::vector<PermutationGroup> GroupLibrary(int n, std::size_t minOrder, std::size_t maxOrder);

// The group of the library with this name, for reproducing a kept result.
std::optional<PermutationGroup> LibraryGroup(int n, const std::string& name);

}  // namespace tesseron::matrixgen
