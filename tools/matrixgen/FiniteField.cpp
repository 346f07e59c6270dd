/*
 * Builds GF(q) for a prime power q. Elements are integers whose base-p digits are polynomial
 * coefficients. Make fills a q×q addition table by digitwise addition mod p, then searches for a
 * modulus whose generator's powers run through every nonzero element, and keeps those powers as
 * the exp and log tables. Multiplication and inversion then become index arithmetic on those
 * tables, so the other methods need a field returned by Make.
 */
#include "FiniteField.h"

namespace tesseron::matrixgen {

namespace {

using Digits = std::vector<int>;

int Number(const Digits& digits, int base) {
    int value = 0;
    // digits[0] is the least significant digit: {1, 0, 2} in base 3 is 1 + 2·9 = 19.
    for (std::size_t i = digits.size(); i-- > 0;) value = value * base + digits[i];
    return value;
}

// x * element modulo the monic polynomial x^m + sum modulus[i] x^i.
Digits TimesX(const Digits& element, const Digits& modulus, int base) {
    const std::size_t degree = element.size();
    const int top = element[degree - 1];
    Digits shifted(degree, 0);
    for (std::size_t i = degree - 1; i > 0; --i) shifted[i] = element[i - 1];
    // Reduces using x^m = -Σ modulus[i]·x^i, and the double modulo keeps each digit nonnegative.
    // In GF(4) with modulus {1, 1}, x = {0, 1} becomes {1, 1}, which is x + 1.
    for (std::size_t i = 0; i < degree; ++i) shifted[i] = ((shifted[i] - top * modulus[i]) % base + base) % base;
    return shifted;
}

}  // namespace

std::optional<FiniteField> FiniteField::Make(int q) {
    if (q < 2) return std::nullopt;
    int characteristic = 2;
    while (q % characteristic != 0) ++characteristic;
    int degree = 0;
    for (int rest = q; rest > 1; rest /= characteristic) {
        // Rejects q that is not a power of that prime: for 12, rest goes 12, 6, 3, and 3 is odd.
        if (rest % characteristic != 0) return std::nullopt;
        ++degree;
    }
    FiniteField field;
    field.q_ = q;
    field.characteristic_ = characteristic;
    field.degree_ = degree;
    field.sum_.resize(static_cast<std::size_t>(q * q));
    for (int a = 0; a < q; ++a) {
        for (int b = 0; b < q; ++b) {
            int sum = 0, place = 1;
            for (int x = a, y = b; x > 0 || y > 0; x /= characteristic, y /= characteristic) {
                // Each digit is added mod p with no carry. For q = 9, 5 has digits (2, 1) and 7
                // has digits (1, 2), so their sum is 0.
                sum += (x % characteristic + y % characteristic) % characteristic * place;
                place *= characteristic;
            }
            field.sum_[static_cast<std::size_t>(a * q + b)] = sum;
        }
    }
    // A modulus for which the powers of the generator run through every non-zero element is
    // irreducible and primitive at once. For a prime field the "polynomial" x + c makes x = -c.
    const std::size_t m = static_cast<std::size_t>(degree);
    // Codes 0..q-1 enumerate every possible set of m low-order modulus coefficients.
    for (int code = 0; code < q; ++code) {
        Digits modulus(m);
        for (std::size_t i = 0, rest = static_cast<std::size_t>(code); i < m;
             ++i, rest /= static_cast<std::size_t>(characteristic)) {
            modulus[i] = static_cast<int>(rest % static_cast<std::size_t>(characteristic));
        }
        Digits power(m, 0);
        power[0] = 1;
        std::vector<int> exp;
        std::vector<bool> seen(static_cast<std::size_t>(q), false);
        bool primitive = true;
        for (int i = 0; i < q - 1; ++i) {
            const int value = Number(power, characteristic);
            // Hitting 0 or repeating a value before q - 1 steps means the generator is not
            // primitive.
            if (value == 0 || seen[static_cast<std::size_t>(value)]) {
                primitive = false;
                break;
            }
            seen[static_cast<std::size_t>(value)] = true;
            exp.push_back(value);
            // For degree 1, each step multiplies by -modulus[0] mod p. For q = 7, code 2 makes the
            // generator 5, whose powers are 1, 5, 4, 6, 2, 3, so it is primitive.
            power = degree == 1 ? Digits{(power[0] * ((characteristic - modulus[0]) % characteristic)) % characteristic}
                                : TimesX(power, modulus, characteristic);
        }
        // After q - 1 steps the power must be back at 1.
        if (!primitive || Number(power, characteristic) != 1) continue;
        field.exp_ = std::move(exp);
        // log_ of 0 stays -1, which is why Multiply tests for zero first.
        field.log_.assign(static_cast<std::size_t>(q), -1);
        for (int i = 0; i < q - 1; ++i)
            field.log_[static_cast<std::size_t>(field.exp_[static_cast<std::size_t>(i)])] = i;
        return field;
    }
    return std::nullopt;
}

int FiniteField::Multiply(int a, int b) const {
    if (a == 0 || b == 0) return 0;
    // Logs add modulo q - 1. In the q = 7 example, 5·4 maps to exponents 1 + 2 = 3, giving 6.
    return exp_[static_cast<std::size_t>((log_[static_cast<std::size_t>(a)] + log_[static_cast<std::size_t>(b)]) %
                                         (q_ - 1))];
}

int FiniteField::Negate(int a) const {
    // Searches for the b whose sum with a is 0, trying every element in turn.
    for (int b = 0; b < q_; ++b) {
        if (Add(a, b) == 0) return b;
    }
    return 0;
}

int FiniteField::Inverse(int a) const {
    // `a` must be nonzero. Exponent (q - 1 - log a) mod (q - 1) maps 1 to index 0, which is 1
    // itself.
    return exp_[static_cast<std::size_t>((q_ - 1 - log_[static_cast<std::size_t>(a)]) % (q_ - 1))];
}

int FiniteField::Frobenius(int a) const {
    int power = 1;
    // Raises `a` to the p-th power by p successive multiplications.
    for (int i = 0; i < characteristic_; ++i) power = Multiply(power, a);
    return power;
}

std::vector<int> FiniteField::AdditiveBasis() const {
    std::vector<int> basis;
    // The places 1, p, p², … are the elements 1, x, x², …; for q = 8 they are 1, 2 and 4.
    for (int i = 0, place = 1; i < degree_; ++i, place *= characteristic_) basis.push_back(place);
    return basis;
}

}  // namespace tesseron::matrixgen
