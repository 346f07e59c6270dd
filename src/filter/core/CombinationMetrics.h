#pragma once
// The statistics of a combination (or of a drawing's main numbers), each computed directly
// from the numbers n_1 .. n_m at positions 1 .. m as the definitions state them. They accept
// any numbers, not only distinct ascending ones from the pool: rows handed over by the wheel
// may repeat a number, exceed the pool or end in zeros, and must be measured all the same.
//
// Results are whole numbers; sums are not cut to 16 bits, so large typed numbers cannot wrap.

#include <cstdint>
#include <span>

namespace tesseron {

using Numbers = std::span<const std::int16_t>;

// floor(from / 2 + 0.5): a number n is small when n <= SmallLimit.
int SmallLimit(int from);
// floor(from / 3 + 0.5), T: zone 1 is 1..T, zone 2 is T+1..2T, zone 3 everything above 2T.
int ZoneWidth(int from);

// 1, 2, 3, 5, 7, ... 97: the primes below 100 with 1 counted as prime.
std::span<const std::int16_t> PrimeTable();
bool IsInPrimeTable(int number);

// The grid eight wide: rows 1..7 hold 8(r-1)+1 .. 8r, row 8 holds 57..60; column c holds the
// numbers whose remainder modulo 8 is c, column 8 the multiples of 8. 0 when in no row/column.
int GridRow(int number);
int GridColumn(int number);

int Sum(Numbers numbers);
int OddCount(Numbers numbers);
int Mod3ZeroCount(Numbers numbers);
int Mod3OneCount(Numbers numbers);
int Mod3TwoCount(Numbers numbers);
int Mod5ZeroCount(Numbers numbers);
// Adjacent positions whose numbers differ by exactly 1.
int ConsecutiveCount(Numbers numbers);
// The count of distinct positive differences minus (m - 1), by the counting procedure that
// defines it (which makes a list without any positive difference come out one higher).
int AcValue(Numbers numbers);
// Positions whose number equals exactly one of the first m reference numbers; reference
// numbers beyond those given read 0, like empty boxes.
int RepeatCount(Numbers numbers, Numbers reference);
int MinNumber(Numbers numbers);  // n_1
int MaxNumber(Numbers numbers);  // n_m
int PrimeCount(Numbers numbers);
int SmallCount(Numbers numbers, int from);
int ZoneCount(Numbers numbers, int from, int zone);  // zone 1, 2 or 3
int Span(Numbers numbers);                           // |n_m - n_1|
int RowCount(Numbers numbers, int row);
int ColumnCount(Numbers numbers, int column);
// Pairs (i, j) with n_i = h_j over the first m drawing numbers (missing ones read 0).
int HistoryOverlap(Numbers numbers, Numbers drawing);
// (F1 = 0 or F1 is one of the numbers) and (F2 = 0 or F2 is one of them).
bool PassesFixedNumbers(Numbers numbers, int firstFixed, int secondFixed);

}  // namespace tesseron
