/*
 * Enumerates permutation groups from their generators and builds small groups over prime fields.
 * GroupClosure is the core. ProjectiveGroup and CandidateGroups build generator permutations with
 * arithmetic mod a prime and pass them to GroupClosure. The brute-force helpers PrimitiveRoot and
 * ModularInverse search linearly through 1..q-1. ImageOf maps a subset through a group element and
 * returns it sorted.
 */
#include "Groups.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace tesseron::matrixgen {

namespace {

bool IsPrime(int value) {
    if (value < 2) return false;
    for (int divisor = 2; divisor * divisor <= value; ++divisor) {
        if (value % divisor == 0) return false;
    }
    return true;
}

// Each candidate's multiplicative order is found by repeated multiplication, and the first
// candidate of order q - 1 is returned. For example, q = 7: 2 has order 3 (2, 4, 1), and 3 has
// order 6, so 3 is returned. If no candidate qualifies, 1 is returned.
int PrimitiveRoot(int q) {
    for (int candidate = 2; candidate < q; ++candidate) {
        int power = 1, order = 0;
        do {
            power = power * candidate % q;
            ++order;
        } while (power != 1);
        if (order == q - 1) return candidate;
    }
    return 1;
}

int ModularInverse(int value, int q) {
    // A linear search for the inverse; for example, 3 mod 7 gives 5. The function returns 0 when
    // there is none.
    for (int candidate = 1; candidate < q; ++candidate) {
        if (value * candidate % q == 1) return candidate;
    }
    return 0;
}

Permutation Identity(int n) {
    Permutation identity(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) identity[static_cast<std::size_t>(i)] = i;
    return identity;
}

// Cycles of the given length over consecutive runs of points; the remaining points are fixed.
Permutation Rotation(int n, int cycleLength, int cycles) {
    // For example, n = 7, cycleLength 3 and cycles 2 give 0->1->2->0 and 3->4->5->3, with 6 fixed.
    Permutation rotation = Identity(n);
    for (int cycle = 0; cycle < cycles; ++cycle) {
        for (int i = 0; i < cycleLength; ++i) {
            rotation[static_cast<std::size_t>(cycle * cycleLength + i)] = cycle * cycleLength + (i + 1) % cycleLength;
        }
    }
    return rotation;
}

// A group's name from its parts, e.g. "Z16" + "+1".
template <typename... Parts>
std::string NameOf(const Parts&... parts) {
    std::ostringstream name;
    (name << ... << parts);
    return name.str();
}

}  // namespace

// Breadth-first: every element found is composed with each generator, and new products are
// appended until none appear. In a finite group, inverses are powers, so products of the
// generators alone reach the whole group. The generators must be nonempty and all of one length.
std::vector<Permutation> GroupClosure(const std::vector<Permutation>& generators) {
    const Permutation identity = Identity(static_cast<int>(generators.front().size()));
    std::set<Permutation> seen{identity};
    std::vector<Permutation> group{identity};
    for (std::size_t next = 0; next < group.size(); ++next) {
        for (const Permutation& generator : generators) {
            Permutation composed(identity.size());
            for (std::size_t i = 0; i < composed.size(); ++i) {
                // Applies group[next] first and then the generator.
                composed[i] = generator[static_cast<std::size_t>(group[next][i])];
            }
            if (seen.insert(composed).second) group.push_back(std::move(composed));
        }
    }
    return group;
}

PermutationGroup ProjectiveGroup(int q) {
    const int infinity = q;
    Permutation shift = Identity(q + 1), scale = Identity(q + 1), invert = Identity(q + 1);
    // The square of a primitive root generates the nonzero squares; for example, q = 7 gives 3·3
    // mod 7 = 2.
    const int square = PrimitiveRoot(q) * PrimitiveRoot(q) % q;
    for (int x = 0; x < q; ++x) {
        shift[static_cast<std::size_t>(x)] = (x + 1) % q;
        scale[static_cast<std::size_t>(x)] = x * square % q;
        invert[static_cast<std::size_t>(x)] = x == 0 ? infinity : (q - ModularInverse(x, q)) % q;
    }
    invert[static_cast<std::size_t>(infinity)] = 0;
    return {NameOf("PSL(2,", q, ")"), GroupClosure({shift, scale, invert})};
}

std::vector<PermutationGroup> CandidateGroups(int n) {
    std::vector<PermutationGroup> groups;
    groups.push_back({NameOf("Z", n), GroupClosure({Rotation(n, n, 1)})});
    // The last point stays fixed.
    groups.push_back({NameOf("Z", n - 1, "+1"), GroupClosure({Rotation(n, n - 1, 1)})});
    if (n % 2 == 0) {
        groups.push_back({NameOf("Z", n / 2, "x2"), GroupClosure({Rotation(n, n / 2, 2)})});
    } else {
        groups.push_back({NameOf("Z", (n - 1) / 2, "x2+1"), GroupClosure({Rotation(n, (n - 1) / 2, 2)})});
    }
    for (int fixed : {0, 1}) {
        const int prime = n - fixed;
        if (!IsPrime(prime)) continue;
        const int root = PrimitiveRoot(prime);
        for (int order : {2, 3}) {
            if ((prime - 1) % order != 0) continue;
            int multiplier = 1;
            // The multiplier is root^((prime-1)/order), which has the multiplicative order
            // `order`. For example, prime 7 and order 3 give 3^2 mod 7 = 2, with powers 2, 4 and
            // 1.
            for (int i = 0; i < (prime - 1) / order; ++i) multiplier = multiplier * root % prime;
            Permutation shift = Identity(n), scale = Identity(n);
            for (int x = 0; x < prime; ++x) {
                shift[static_cast<std::size_t>(x)] = (x + 1) % prime;
                scale[static_cast<std::size_t>(x)] = x * multiplier % prime;
            }
            groups.push_back({NameOf("AGL", prime, "/", order, fixed ? "+1" : ""), GroupClosure({shift, scale})});
        }
    }
    return groups;
}

std::vector<int> ImageOf(const Permutation& element, const std::vector<int>& subset) {
    std::vector<int> image;
    image.reserve(subset.size());
    for (int point : subset) image.push_back(element[static_cast<std::size_t>(point)]);
    // The image is sorted, so two subsets compare equal exactly when they are equal as sets.
    std::sort(image.begin(), image.end());
    return image;
}

}  // namespace tesseron::matrixgen
