#pragma once
// Designs built by algebra instead of search, and the ways of building a design from others.

#include "WheelSearch.h"

#include <optional>

namespace tesseron::matrixgen {

// The Steiner system S(t, k, q + 1) as a union of orbits of PSL(2, q) acting on the projective
// line over GF(q) (q prime, point q is infinity), found by an exact cover of the t-subset
// orbits by k-subset orbits. S(5, 6, 12) for q = 11 and S(5, 6, 24) for q = 23.
std::optional<Design> SteinerFromProjectiveLine(int q, int k, int t);

// The blocks through `point` with the point removed, renumbered to 0..n-2: S(t-1, k-1, n-1)
// from S(t, k, n).
Design DerivedDesign(const Design& design, int point);

// A design on n points from a design on n + 1 points: the last point is replaced, in every
// block holding it, by the smallest point the block lacks. Stays an L(n, k, p, t).
Design DeleteLastPoint(const Design& design, int n);

// L(n, k, p, t) from L(n-1, k, p, t) (`base`) and L(n-1, k-1, p-1, t-1) (`smaller`): the
// smaller design's blocks each take the new point n-1.
Design AddPoint(const Design& base, const Design& smaller, int newPoint);

// A Steiner quadruple system on 2v points from one on v points (v even), with the
// round-robin one-factorization of the complete graph on v points.
Design DoubleQuadrupleSystem(const Design& quadrupleSystem, int v);

// The exact constructions known for these parameters, if any: derived designs of S(5, 6, 12)
// and S(5, 6, 24) and Steiner quadruple systems of 4, 8, 16, 32, 20 and 40 points.
std::optional<Design> KnownConstruction(const DesignParameters& parameters);

}  // namespace tesseron::matrixgen
