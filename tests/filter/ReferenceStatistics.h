#pragma once
// The oracle: every statistic written out step by step as its definition reads, on numbers
// at positions 1..m, with no shortcut. The fast engine and the production metrics are tested
// against it; it is slow on purpose and lives only in the tests.

#include <array>
#include <cstdint>
#include <span>

namespace tesseron::oracle {

// Positions 1..m of a combination or drawing; slot 0 unused, slots above m hold 0.
struct Positions {
    std::array<int, 10> n{};
    int m = 0;
};

Positions FromNumbers(std::span<const std::int16_t> numbers, int m);

int Sum(const Positions& c);
int OddCount(const Positions& c);
int Mod3Count(const Positions& c, int remainder);
int Mod5ZeroCount(const Positions& c);
int ConsecutiveCount(const Positions& c);
int AcValue(const Positions& c);
int RepeatCount(const Positions& c, const Positions& reference);
int MinNumber(const Positions& c);
int MaxNumber(const Positions& c);
int PrimeCount(const Positions& c);
int SmallCount(const Positions& c, int from);
int ZoneCount(const Positions& c, int from, int zone);
int Span(const Positions& c);
int RowCount(const Positions& c, int row);
int ColumnCount(const Positions& c, int column);
int HistoryOverlap(const Positions& c, const Positions& drawing);
bool FixedNumbersTest(const Positions& c, int f1, int f2);

}  // namespace tesseron::oracle
