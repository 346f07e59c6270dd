/*
 * Computes each statistic of a row by plain counting over the span, without assuming the numbers
 * are distinct, ascending or within the pool. The count statistics share CountWhere. MinNumber,
 * MaxNumber and Span read the first and last positions. RepeatCount and HistoryOverlap compare the
 * row against a second list, reading zeros past its end. SmallLimit and ZoneWidth round the pool
 * size half up, and GridRow and GridColumn place numbers on an eight-wide grid.
 */
#include "filter/core/CombinationMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tesseron {

namespace {
template <typename Predicate>
int CountWhere(Numbers numbers, Predicate holds) {
    return static_cast<int>(
        std::count_if(numbers.begin(), numbers.end(), [&](std::int16_t n) { return holds(int{n}); }));
}

// Positions past the end of the list read 0, as empty boxes do.
int PositionOrZero(Numbers numbers, std::size_t index) { return index < numbers.size() ? numbers[index] : 0; }

constexpr std::array<std::int16_t, 26> kPrimeTable{1,  2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                                   41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};
}  // namespace

// Example: from 49 gives floor(24.5 + 0.5) = 25, and from 60 gives 30. ZoneWidth gives 16 for 49
// and 20 for 60.
int SmallLimit(int from) { return static_cast<int>(std::floor(from / 2.0 + 0.5)); }
int ZoneWidth(int from) { return static_cast<int>(std::floor(from / 3.0 + 0.5)); }

std::span<const std::int16_t> PrimeTable() { return kPrimeTable; }

bool IsInPrimeTable(int number) {
    return std::find(kPrimeTable.begin(), kPrimeTable.end(), number) != kPrimeTable.end();
}

int GridRow(int number) {
    // Rows 1..7 hold eight numbers each: 9 gives 8 / 8 + 1 = 2. Row 8 takes only 57..60, and
    // anything else, 0 included, gives 0.
    if (number >= 1 && number <= 56) return (number - 1) / 8 + 1;
    if (number >= 57 && number <= 60) return 8;
    return 0;
}

int GridColumn(int number) {
    const int remainder = number % 8;  // truncated, as the platform's Mod: -3 is in no column
    if (remainder == 0) return 8;
    // So 16 goes to column 8, 17 to column 1, and 0 to column 8.
    return remainder > 0 ? remainder : 0;
}

int Sum(Numbers numbers) {
    int sum = 0;
    for (std::int16_t n : numbers) sum += n;
    return sum;
}

int OddCount(Numbers numbers) {
    return CountWhere(numbers, [](int n) { return (n & 1) != 0; });
}
int Mod3ZeroCount(Numbers numbers) {
    // `%` truncates, so a negative number not divisible by 3 has a negative remainder and is
    // counted by none of the three Mod3 statistics.
    return CountWhere(numbers, [](int n) { return n % 3 == 0; });
}
int Mod3OneCount(Numbers numbers) {
    return CountWhere(numbers, [](int n) { return n % 3 == 1; });
}
int Mod3TwoCount(Numbers numbers) {
    return CountWhere(numbers, [](int n) { return n % 3 == 2; });
}
int Mod5ZeroCount(Numbers numbers) {
    return CountWhere(numbers, [](int n) { return n % 5 == 0; });
}

int ConsecutiveCount(Numbers numbers) {
    int count = 0;
    // Uses the absolute difference, so descending neighbours such as 7 then 6 count as well.
    for (std::size_t k = 1; k < numbers.size(); ++k) count += std::abs(numbers[k] - numbers[k - 1]) == 1;
    return count;
}

int AcValue(Numbers numbers) {
    // The positive differences in the order the procedure lists them, then every entry but the
    // last that does not occur again later: one per distinct difference, less the last entry.
    std::array<int, 100> differences{};
    std::size_t listed = 0;
    // Every ordered pair whose difference is at least 1 is listed, so distinct numbers give
    // m(m-1)/2 entries. The 100-entry array caps the list.
    for (std::int16_t larger : numbers) {
        for (std::int16_t smaller : numbers) {
            if (larger - smaller >= 1 && listed < differences.size()) differences[listed++] = larger - smaller;
        }
    }
    int counted = 0;
    // An entry counts only when its value does not appear again later, which picks the last
    // occurrence of each value. The final entry is never examined.
    for (std::size_t p = 0; p + 1 < listed; ++p) {
        counted +=
            std::find(differences.begin() + static_cast<long>(p) + 1, differences.begin() + static_cast<long>(listed),
                      differences[p]) == differences.begin() + static_cast<long>(listed);
    }
    // Example: 1, 2, 4 lists the differences 1, 3, 2. The entries 1 and 3 count, and 2 is the
    // final entry, so counted is 2 and the result is 2 - 3 + 2 = 1.
    return counted - static_cast<int>(numbers.size()) + 2;
}

int RepeatCount(Numbers numbers, Numbers reference) {
    int count = 0;
    for (std::int16_t n : numbers) {
        int equal = 0;
        // The number is compared with the first numbers.size() reference positions, reading 0 past
        // the reference's end. It counts only when it equals exactly one of them, so a number
        // repeated in the reference does not count.
        for (std::size_t k = 0; k < numbers.size(); ++k) equal += PositionOrZero(reference, k) == n;
        count += equal == 1;
    }
    return count;
}

int MinNumber(Numbers numbers) { return PositionOrZero(numbers, 0); }
// Reads the last position, not the largest value, so a row ending in 0 gives 0.
int MaxNumber(Numbers numbers) { return numbers.empty() ? 0 : numbers.back(); }
int PrimeCount(Numbers numbers) {
    return CountWhere(numbers, [](int n) { return IsInPrimeTable(n); });
}

int SmallCount(Numbers numbers, int from) {
    const int limit = SmallLimit(from);
    return CountWhere(numbers, [&](int n) { return n <= limit; });
}

int ZoneCount(Numbers numbers, int from, int zone) {
    const int width = ZoneWidth(from);
    switch (zone) {
        case 1: return CountWhere(numbers, [&](int n) { return n <= width; });
        case 2: return CountWhere(numbers, [&](int n) { return n > width && n <= 2 * width; });
        case 3: return CountWhere(numbers, [&](int n) { return n > 2 * width; });
        default: return 0;
    }
}

// `abs` keeps the span non-negative when the row is out of order.
int Span(Numbers numbers) { return std::abs(MaxNumber(numbers) - MinNumber(numbers)); }

int RowCount(Numbers numbers, int row) {
    return CountWhere(numbers, [&](int n) { return GridRow(n) == row; });
}
int ColumnCount(Numbers numbers, int column) {
    return CountWhere(numbers, [&](int n) { return GridColumn(n) == column; });
}

int HistoryOverlap(Numbers numbers, Numbers drawing) {
    int pairs = 0;
    for (std::int16_t n : numbers) {
        // Each row number is counted once for every drawing position equal to it, so a repeat on
        // either side adds more pairs.
        for (std::size_t j = 0; j < numbers.size(); ++j) pairs += PositionOrZero(drawing, j) == n;
    }
    return pairs;
}

bool PassesFixedNumbers(Numbers numbers, int firstFixed, int secondFixed) {
    const auto holds = [&](int fixed) {
        // A fixed number of 0 means no fixed number and always holds.
        return fixed == 0 || std::find(numbers.begin(), numbers.end(), fixed) != numbers.end();
    };
    return holds(firstFixed) && holds(secondFixed);
}

}  // namespace tesseron
