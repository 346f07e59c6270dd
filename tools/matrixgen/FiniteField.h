#pragma once
// Arithmetic of a finite field GF(q), q a prime or a prime power, with the elements numbered
// 0..q-1 (base-c digits of a polynomial over Z_c for q = c^m). The affine groups of the
// orbit programs act on these numbers.

#include <optional>
#include <vector>

namespace tesseron::matrixgen {

class FiniteField {
public:
    // The field of q elements; nullopt when q is not a prime power.
    static std::optional<FiniteField> Make(int q);

    int Order() const { return q_; }
    int Characteristic() const { return characteristic_; }
    int Add(int a, int b) const { return sum_[static_cast<std::size_t>(a * q_ + b)]; }
    int Multiply(int a, int b) const;
    int Negate(int a) const;
    int Inverse(int a) const;  // a != 0
    // a^c for the characteristic c: the field automorphism that generates all others.
    int Frobenius(int a) const;
    int Degree() const { return degree_; }
    // A generator of the multiplicative group raised to the given power.
    int PrimitivePower(int exponent) const { return exp_[static_cast<std::size_t>(exponent % (q_ - 1))]; }
    // The elements 1, x, x^2, ... that span the additive group.
    std::vector<int> AdditiveBasis() const;

private:
    int q_ = 0, characteristic_ = 0, degree_ = 0;
    std::vector<int> sum_, exp_, log_;
};

}  // namespace tesseron::matrixgen
