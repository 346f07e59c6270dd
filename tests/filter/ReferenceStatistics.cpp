/*
 * Computes each filter statistic directly on 1-based Positions, reading only slots 1..m. Most
 * functions count the slots that meet one test: parity, remainder, prime table, half or third of
 * the pool, or a place on a grid eight wide. MinNumber, MaxNumber and Span read the first and last
 * slot, so they depend on sorted input. AcValue counts distinct positive differences.
 * HistoryOverlap and FixedNumbersTest compare a ticket with a drawing or with two fixed numbers.
 */
#include "ReferenceStatistics.h"

#include <cmath>
#include <cstdlib>

namespace tesseron::oracle {

Positions FromNumbers(std::span<const std::int16_t> numbers, int m) {
    Positions c;
    c.m = m;
    // Short input is padded with 0 and extra numbers are ignored, and the given order is kept: {5,
    // 11, 1} with m 5 gives 5, 11, 1, 0, 0.
    for (int k = 1; k <= m; ++k) c.n[k] = k - 1 < static_cast<int>(numbers.size()) ? numbers[k - 1] : 0;
    return c;
}

int Sum(const Positions& c) {
    int s = 0;
    for (int k = 1; k <= c.m; ++k) s = s + c.n[k];
    return s;
}

int OddCount(const Positions& c) {
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        // A padding 0 counts as even.
        if ((c.n[k] & 1) == 1) count = count + 1;
    }
    return count;
}

// The platform's Mod keeps the sign of the dividend, as C++'s % does.
int Mod3Count(const Positions& c, int remainder) {
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        // Padding zeros have remainder 0, so they count toward remainder 0 here and in
        // Mod5ZeroCount.
        if (c.n[k] % 3 == remainder) count = count + 1;
    }
    return count;
}

int Mod5ZeroCount(const Positions& c) {
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        if (c.n[k] % 5 == 0) count = count + 1;
    }
    return count;
}

int ConsecutiveCount(const Positions& c) {
    int count = 0;
    for (int k = 1; k <= c.m - 1; ++k) {
        // Only neighbouring slots are compared, in either direction; 4, 5, 6 gives 2.
        if (std::abs(c.n[k + 1] - c.n[k]) == 1) count = count + 1;
    }
    return count;
}

int AcValue(const Positions& c) {
    // Step 1: the list of differences, at most 100 entries.
    int list[101] = {};
    int entries = 0;
    for (int i = 1; i <= c.m; ++i) {
        for (int j = 1; j <= c.m; ++j) {
            if (c.n[i] - c.n[j] >= 1 && entries < 100) {
                entries = entries + 1;
                list[entries] = c.n[i] - c.n[j];
            }
        }
    }
    // Step 2: positions 1..N-1 whose entry does not occur again later.
    int count = 0;
    // The last entry is always the final copy of its value and is never counted, so count is the
    // number of distinct differences minus one. For 1, 2, 3 the list is 1, 2, 1: only position 2
    // counts, so the result is 1 - 3 + 2 = 0.
    for (int p = 1; p <= entries - 1; ++p) {
        bool again = false;
        for (int q = p + 1; q <= entries; ++q) {
            if (list[q] == list[p]) again = true;
        }
        if (!again) count = count + 1;
    }
    // Step 3.
    return count - c.m + 2;
}

int RepeatCount(const Positions& c, const Positions& reference) {
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        int equal = 0;
        // A ticket number counts only if exactly one reference slot holds it, so a number that
        // appears twice in the reference does not count.
        for (int r = 1; r <= c.m; ++r) {
            if (reference.n[r] == c.n[k]) equal = equal + 1;
        }
        if (equal == 1) count = count + 1;
    }
    return count;
}

int MinNumber(const Positions& c) { return c.n[1]; }
// These read the first and last slot, which are the smallest and largest only when the numbers are
// sorted ascending.
int MaxNumber(const Positions& c) { return c.n[c.m]; }

int PrimeCount(const Positions& c) {
    static const int table[26] = {1,  2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                  41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        for (int t = 0; t < 26; ++t) {
            // Only numbers up to 97 can match the table, and a padding 0 never matches.
            if (c.n[k] == table[t]) count = count + 1;
        }
    }
    return count;
}

int SmallCount(const Positions& c, int from) {
    // The limit is half the pool rounded half up; a pool of 49 gives floor(24.5 + 0.5) = 25.
    const double limit = std::floor(from / 2.0 + 0.5);
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        if (c.n[k] <= limit) count = count + 1;
    }
    return count;
}

int ZoneCount(const Positions& c, int from, int zone) {
    // For a pool of 49, t is floor(16.33 + 0.5) = 16, so the zones are 1..16, 17..32 and 33 and
    // above. A padding 0 falls in zone 1.
    const double t = std::floor(from / 3.0 + 0.5);
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        const int n = c.n[k];
        if (zone == 1 && n <= t) count = count + 1;
        if (zone == 2 && n > t && n <= 2 * t) count = count + 1;
        if (zone == 3 && n > 2 * t) count = count + 1;
    }
    return count;
}

int Span(const Positions& c) { return std::abs(c.n[c.m] - c.n[1]); }

int RowCount(const Positions& c, int row) {
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        const int n = c.n[k];
        bool inRow = false;
        // Rows are eight numbers wide, so row 3 is 17..24. Row 8 covers only 57..60, and a padding
        // 0 lies in no row.
        if (row >= 1 && row <= 7) inRow = n >= 8 * (row - 1) + 1 && n <= 8 * row;
        if (row == 8) inRow = n >= 57 && n <= 60;
        if (inRow) count = count + 1;
    }
    return count;
}

int ColumnCount(const Positions& c, int column) {
    int count = 0;
    for (int k = 1; k <= c.m; ++k) {
        const int n = c.n[k];
        bool inColumn = false;
        // The column is the number mod 8, with column 8 for multiples of 8: 17 is in column 1 and
        // 24 in column 8. A padding 0 counts in column 8.
        if (column >= 1 && column <= 7) inColumn = n % 8 == column;
        if (column == 8) inColumn = n % 8 == 0;
        if (inColumn) count = count + 1;
    }
    return count;
}

int HistoryOverlap(const Positions& c, const Positions& drawing) {
    int pairs = 0;
    for (int i = 1; i <= c.m; ++i) {
        for (int j = 1; j <= c.m; ++j) {
            // Every equal pair counts, so padding zeros present in both the ticket and the drawing
            // match each other as well.
            if (c.n[i] == drawing.n[j]) pairs = pairs + 1;
        }
    }
    return pairs;
}

bool FixedNumbersTest(const Positions& c, int f1, int f2) {
    bool hasF1 = false;
    bool hasF2 = false;
    for (int k = 1; k <= c.m; ++k) {
        if (c.n[k] == f1) hasF1 = true;
        if (c.n[k] == f2) hasF2 = true;
    }
    // A fixed number of 0 sets no requirement, so f1 = f2 = 0 keeps every ticket.
    return (f1 == 0 || hasF1) && (f2 == 0 || hasF2);
}

}  // namespace tesseron::oracle
