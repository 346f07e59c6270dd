#pragma once
// A lotto design L(n, k, p, t): blocks (tickets) of k points out of n such that every
// p-subset of the points meets some block in at least t points. With p = t it is the
// covering design C(n, k, t). Points are 0-based here; files hold them 1-based.

#include <cstdint>
#include <string>
#include <vector>

namespace tesseron::wheels {

struct DesignParameters {
    int n;  // points
    int k;  // block size (ticket size T)
    int p;  // drawn among the points (a)
    int t;  // guaranteed in one block (b)

    bool operator==(const DesignParameters&) const = default;
    // "L-27-6-6-5": the name its best design is kept under.
    std::string Name() const;
};

using Block = std::vector<int>;  // ascending 0-based points
using Design = std::vector<Block>;

// The exact check (the product's own verifier) on 0-based blocks.
bool VerifyDesign(const DesignParameters& parameters, const Design& design);

// Sorted blocks, sorted design, so that equal designs compare equal and files are stable.
void Normalize(Design& design);

}  // namespace tesseron::wheels
