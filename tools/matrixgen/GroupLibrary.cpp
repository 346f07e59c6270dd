/*
 * Builds named permutation groups from finite-field arithmetic and collects them into a library
 * filtered by group order. Each builder lays out generator permutations on points 0..n-1:
 * translations by the field's additive basis, a scaling by a power of the primitive element, and
 * sometimes the Frobenius map or x -> -1/x. Points outside the field are left fixed, and
 * GroupClosure then lists the whole group. GroupLibrary walks the families and uses order formulas
 * to skip groups outside [minOrder, maxOrder]. It joins cached small factors into direct products
 * without any closure. LibraryGroup finds a group again by name, so the names must stay exactly as
 * these builders spell them.
 */
#include "GroupLibrary.h"

#include "FiniteField.h"

#include <map>
#include <sstream>

namespace tesseron::matrixgen {

namespace {

// The builders start from this, so any point past the field that they never assign stays fixed.
Permutation Identity(int n) {
    Permutation identity(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) identity[static_cast<std::size_t>(i)] = i;
    return identity;
}

// Trial division up to the square root; 0, 1 and negative values count as not prime.
bool IsPrime(int value) {
    if (value < 2) return false;
    for (int divisor = 2; divisor * divisor <= value; ++divisor) {
        if (value % divisor == 0) return false;
    }
    return true;
}

// For example, 2 fixed points give "+2" and 0 gives an empty suffix, so a group on all n points
// carries no suffix.
std::string FixedSuffix(int fixed) { return fixed > 0 ? "+" + std::to_string(fixed) : std::string(); }

// For example, 7 gives "Z7" and 16 gives "GF16".
std::string FieldName(int q) { return (IsPrime(q) ? "Z" : "GF") + std::to_string(q); }

// The first divisor found from 2 upward is always prime; dividing it out completely leaves 1 only
// for a prime power. For example, 12 reduces to 3 and is rejected, while 27 reduces to 1.
bool IsPrimePower(int value) {
    if (value < 2) return false;
    int prime = 2;
    while (value % prime != 0) ++prime;
    while (value % prime == 0) value /= prime;
    return value == 1;
}

// The groups acting on exactly `points` points, for the factors of a direct product: the
// cycle, and the affine groups of a field of that many points (every multiplier subgroup
// but the trivial and the whole one).
std::vector<PermutationGroup> Factors(int points) {
    std::vector<PermutationGroup> factors;
    // The shift x -> x + 1 mod points generates the cyclic factor of order points.
    Permutation rotation = Identity(points);
    for (int x = 0; x < points; ++x) rotation[static_cast<std::size_t>(x)] = (x + 1) % points;
    factors.push_back({"C" + std::to_string(points), GroupClosure({rotation})});
    if (IsPrimePower(points)) {
        // For a prime, d runs over the divisors of points - 1 other than 1 and points - 1; for
        // example, 7 gives d = 2 and 3. For a proper prime power, d = 1 (translations only) and d
        // = points - 1 are kept as well; for example, 8 gives d = 1 and 7.
        for (int d = IsPrime(points) ? 2 : 1; d <= points - 1; ++d) {
            if ((points - 1) % d != 0 || (IsPrime(points) && d == points - 1)) continue;
            if (auto group = AffineGroup(points, points, d)) factors.push_back(std::move(*group));
        }
    }
    return factors;
}

}  // namespace

// Rejects a q that is not a prime power, a field larger than n, and any d that does not divide q -
// 1. Translations by the basis elements generate every x -> x + b, because the basis spans the
// additive group. The resulting order is q·d.
std::optional<PermutationGroup> AffineGroup(int n, int q, int d) {
    auto field = FiniteField::Make(q);
    if (!field || q > n || d < 1 || (q - 1) % d != 0) return std::nullopt;
    std::vector<Permutation> generators;
    for (int shift : field->AdditiveBasis()) {
        Permutation translation = Identity(n);
        for (int x = 0; x < q; ++x) translation[static_cast<std::size_t>(x)] = field->Add(x, shift);
        generators.push_back(std::move(translation));
    }
    // With d = 1 no scaling is added, and the group is the q translations alone.
    if (d > 1) {
        // The primitive element raised to (q - 1)/d has multiplicative order d. For example, q = 7
        // and d = 3 give g^2, which has three powers.
        const int multiplier = field->PrimitivePower((q - 1) / d);
        Permutation scale = Identity(n);
        for (int x = 0; x < q; ++x) scale[static_cast<std::size_t>(x)] = field->Multiply(x, multiplier);
        generators.push_back(std::move(scale));
    }
    std::ostringstream name;
    // For example, n = 8, q = 7, d = 3 gives "aff(Z7,d3)+1".
    name << "aff(" << FieldName(q) << ",d" << d << ")" << FixedSuffix(n - q);
    return PermutationGroup{name.str(), GroupClosure(generators)};
}

// Only fields of degree at least 2 are accepted, since the Frobenius map of a prime field is the
// identity. The generators are the same translations and scaling as in AffineGroup, plus x -> x^c.
// The order formula GroupLibrary relies on is q·d·degree.
std::optional<PermutationGroup> SemilinearGroup(int n, int q, int d) {
    auto field = FiniteField::Make(q);
    if (!field || field->Degree() < 2 || q > n || d < 1 || (q - 1) % d != 0) return std::nullopt;
    auto affine = AffineGroup(n, q, d);
    std::vector<Permutation> generators;
    for (int shift : field->AdditiveBasis()) {
        Permutation translation = Identity(n);
        for (int x = 0; x < q; ++x) translation[static_cast<std::size_t>(x)] = field->Add(x, shift);
        generators.push_back(std::move(translation));
    }
    Permutation scale = Identity(n), frobenius = Identity(n);
    const int multiplier = field->PrimitivePower((q - 1) / d);
    for (int x = 0; x < q; ++x) {
        scale[static_cast<std::size_t>(x)] = field->Multiply(x, multiplier);
        frobenius[static_cast<std::size_t>(x)] = field->Frobenius(x);
    }
    generators.push_back(std::move(scale));
    generators.push_back(std::move(frobenius));
    std::ostringstream name;
    name << "aff(" << FieldName(q) << ",d" << d << ",frob)" << FixedSuffix(n - q);
    return PermutationGroup{name.str(), GroupClosure(generators)};
}

std::size_t ProjectiveLineOrder(int q) {
    // This is q(q^2 - 1). For odd q, gcd(2, q - 1) = 2 halves it; for example, q = 7 gives 7·48/2
    // = 168, while q = 8 gives 8·63 = 504. Note that q*q - 1 is computed in int before widening.
    const auto order = static_cast<std::size_t>(q) * static_cast<std::size_t>(q * q - 1);
    return q % 2 == 0 ? order : order / 2;
}

std::optional<PermutationGroup> ProjectiveLineGroup(int n, int q) {
    auto field = FiniteField::Make(q);
    if (!field || q + 1 > n) return std::nullopt;
    // The projective line needs q + 1 points, so point q stands for infinity.
    const int infinity = q;
    // Translations, multiplication by the squares (all of them in characteristic 2) and
    // x -> -1/x generate PSL(2, q).
    std::vector<Permutation> generators;
    for (int shift : field->AdditiveBasis()) {
        Permutation translation = Identity(n);
        for (int x = 0; x < q; ++x) translation[static_cast<std::size_t>(x)] = field->Add(x, shift);
        generators.push_back(std::move(translation));
    }
    Permutation scale = Identity(n), invert = Identity(n);
    // The square of a primitive element generates the nonzero squares. When q - 1 is odd
    // (characteristic 2), it generates every nonzero element.
    const int square = field->PrimitivePower(2);
    for (int x = 0; x < q; ++x) {
        scale[static_cast<std::size_t>(x)] = field->Multiply(x, square);
        // The map x -> -1/x sends 0 to infinity, and infinity is sent back to 0 just below, so the
        // map stays a bijection on q + 1 points.
        invert[static_cast<std::size_t>(x)] = x == 0 ? infinity : field->Negate(field->Inverse(x));
    }
    invert[static_cast<std::size_t>(infinity)] = 0;
    generators.push_back(std::move(scale));
    generators.push_back(std::move(invert));
    std::ostringstream name;
    // The suffix counts the points past infinity; for example, n = 9 and q = 7 give "PSL(2,7)+1".
    name << "PSL(2," << q << ")" << FixedSuffix(n - q - 1);
    return PermutationGroup{name.str(), GroupClosure(generators)};
}

std::optional<PermutationGroup> CopiesGroup(int n, int p, int copies, int d, bool permuted) {
    auto field = FiniteField::Make(p);
    // The field is only used for Multiply. The shift and the scale act on each copy as plain
    // arithmetic mod p on the offset x.
    if (!IsPrime(p) || !field || copies * p > n || (p - 1) % d != 0) return std::nullopt;
    const int multiplier = field->PrimitivePower((p - 1) / d);
    // Point c*p + x is element x of copy c. For p = 5 and three copies, point 7 (copy 1, x = 2)
    // goes to 8 under shift, 12 under rotate and 2 under swap.
    Permutation shift = Identity(n), scale = Identity(n), rotate = Identity(n), swap = Identity(n);
    for (int c = 0; c < copies; ++c) {
        for (int x = 0; x < p; ++x) {
            const auto point = static_cast<std::size_t>(c * p + x);
            shift[point] = c * p + (x + 1) % p;
            scale[point] = c * p + field->Multiply(x, multiplier);
            rotate[point] = (c + 1) % copies * p + x;
            // This swaps copies 0 and 1 only. Together with the 3-cycle of rotate it gives all six
            // orders of three copies.
            swap[point] = (c < 2 ? 1 - c : c) * p + x;
        }
    }
    std::vector<Permutation> generators{shift, rotate};
    if (d > 1) generators.push_back(scale);
    // With two copies the rotation already is the swap, so the symmetric form exists only for
    // three or more copies. The name says "sym" only when the swap was added.
    if (permuted && copies > 2) generators.push_back(swap);
    std::ostringstream name;
    name << copies << "xZ" << p << "(d" << d << (permuted && copies > 2 ? ",sym" : ",rot") << ")"
         << FixedSuffix(n - copies * p);
    return PermutationGroup{name.str(), GroupClosure(generators)};
}

// The first group's permutation is copied onto points 0..firstPoints-1, and the second's is
// shifted up by firstPoints. Distinct pairs give distinct elements, so the order is the product of
// the two orders. The identity pair comes first, which keeps the identity-first rule of
// PermutationGroup. The second group must be nonempty, because its point count is read from its
// first element.
PermutationGroup DirectProduct(int n, const PermutationGroup& first, int firstPoints, const PermutationGroup& second) {
    // Every pair of elements side by side: the product needs no closure.
    std::vector<Permutation> elements;
    elements.reserve(first.elements.size() * second.elements.size());
    for (const Permutation& a : first.elements) {
        for (const Permutation& b : second.elements) {
            Permutation embedded = Identity(n);
            for (int x = 0; x < firstPoints; ++x)
                embedded[static_cast<std::size_t>(x)] = a[static_cast<std::size_t>(x)];
            for (std::size_t x = 0; x < b.size(); ++x) {
                embedded[static_cast<std::size_t>(firstPoints) + x] = firstPoints + b[x];
            }
            elements.push_back(std::move(embedded));
        }
    }
    const int secondPoints = static_cast<int>(second.elements.front().size());
    return {first.name + "*" + second.name + FixedSuffix(n - firstPoints - secondPoints), std::move(elements)};
}

std::vector<PermutationGroup> GroupLibrary(int n, std::size_t minOrder, std::size_t maxOrder) {
    std::vector<PermutationGroup> groups;
    // Checks the actual element count, since the pre-checks below use order formulas and some of
    // them test only the upper bound.
    auto offer = [&](std::optional<PermutationGroup> group) {
        if (group && group->elements.size() >= minOrder && group->elements.size() <= maxOrder) {
            groups.push_back(std::move(*group));
        }
    };
    // Fields of n down to n - 5 points, never fewer than 5. Only primes and the four listed prime
    // powers are tried.
    for (int q = n; q >= n - 5 && q >= 5; --q) {
        if (!IsPrime(q) && q != 16 && q != 25 && q != 27 && q != 32) continue;
        // Degree m of q = c^m: 25 = 5^2, 27 = 3^3, 16 = 2^4 and 32 = 2^5.
        const int degree = IsPrime(q) ? 1 : (q == 25 ? 2 : q == 27 ? 3 : q == 16 ? 4 : 5);
        for (int d = 1; d < q; ++d) {
            if ((q - 1) % d != 0) continue;
            // The affine order q·d, and below it the semilinear order q·d·degree, are predicted so
            // that groups outside the range are never closed.
            const auto order = static_cast<std::size_t>(q * d);
            if (order >= minOrder && order <= maxOrder) offer(AffineGroup(n, q, d));
            if (degree > 1 && order * static_cast<std::size_t>(degree) >= minOrder &&
                order * static_cast<std::size_t>(degree) <= maxOrder) {
                offer(SemilinearGroup(n, q, d));
            }
        }
    }
    // PSL(2, q) needs q + 1 points, so q = n - 1 leaves no point fixed and q = n - 2 leaves one.
    for (int q = n - 1; q >= n - 2 && q >= 5; --q) {
        if (!IsPrimePower(q)) continue;
        const std::size_t order = ProjectiveLineOrder(q);
        if (order >= minOrder && order <= maxOrder) offer(ProjectiveLineGroup(n, q));
    }
    for (int copies : {2, 3}) {
        for (int p = 5; copies * p <= n; ++p) {
            // Requires primes of at least 5 and no more than three fixed points.
            if (!IsPrime(p) || n - copies * p > 3) continue;
            for (int d = 1; d < p; ++d) {
                if ((p - 1) % d != 0) continue;
                // The rotated form has order p·d·copies. The symmetric form with three copies
                // doubles it, because all 6 orders of the copies replace the 3 rotations.
                const std::size_t rotated = static_cast<std::size_t>(p * d * copies);
                if (rotated <= maxOrder) offer(CopiesGroup(n, p, copies, d, false));
                if (copies == 3 && rotated * 2 <= maxOrder) offer(CopiesGroup(n, p, copies, d, true));
            }
        }
    }
    // Factors are built once per point count. The references returned stay valid while the map
    // grows, because std::map never moves its nodes on insertion.
    std::map<int, std::vector<PermutationGroup>> factors;
    auto factorsOf = [&](int points) -> const std::vector<PermutationGroup>& {
        if (!factors.contains(points)) factors[points] = Factors(points);
        return factors[points];
    };
    for (int fixed = 0; fixed <= 3; ++fixed) {
        // Both parts have at least 5 points. For example, n = 12 with no fixed points tries the
        // splits 6 + 6 and 7 + 5, while 5 + 7 is skipped as a mirror.
        for (int firstPoints = 5; firstPoints <= n - fixed - 5; ++firstPoints) {
            const int secondPoints = n - fixed - firstPoints;
            if (secondPoints > firstPoints) continue;  // the mirror image is the same group
            // Fixed points beyond the first only beside two affine factors of fields.
            if (fixed > 1 && !(IsPrimePower(firstPoints) && IsPrimePower(secondPoints))) continue;
            const auto& firsts = factorsOf(firstPoints);
            const auto& seconds = factorsOf(secondPoints);
            for (std::size_t i = 0; i < firsts.size(); ++i) {
                // Two parts of one size: the swapped pair is the same group.
                for (std::size_t j = 0; j < (firstPoints == secondPoints ? i + 1 : seconds.size()); ++j) {
                    const PermutationGroup& first = firsts[i];
                    const PermutationGroup& second = seconds[j];
                    const std::size_t order = first.elements.size() * second.elements.size();
                    if (order < minOrder || order > maxOrder) continue;
                    // With two or three fixed points, cyclic factors (the names beginning with
                    // 'C') are excluded.
                    if (fixed > 1 && (first.name[0] == 'C' || second.name[0] == 'C')) continue;
                    groups.push_back(DirectProduct(n, first, firstPoints, second));
                }
            }
        }
    }
    return groups;
}

std::optional<PermutationGroup> LibraryGroup(int n, const std::string& name) {
    // The whole library with orders 1..20000 is rebuilt, so a group outside that range is never
    // found. The first group with a matching name is returned.
    for (PermutationGroup& group : GroupLibrary(n, 1, 20000)) {
        if (group.name == name) return std::move(group);
    }
    return std::nullopt;
}

}  // namespace tesseron::matrixgen
