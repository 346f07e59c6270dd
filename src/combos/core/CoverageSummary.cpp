/*
 * Reads a CoverageTable, whose Count(p, best) holds the drawings with p numbers in the pool whose
 * best ticket shares `best` numbers with them. It turns those counts into listed rows, cumulative
 * at-least shares and percent figures. DrawingsWithP sums one p row across every best, and that
 * sum serves as the denominator for the rows and the shares. The single-ticket odds come from
 * binomials alone and do not use the table.
 */
#include "combos/core/CoverageSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tesseron {

namespace {
std::int64_t DrawingsWithP(const CoverageTable& table, int p) {
    std::int64_t sum = 0;
    // Every drawing has exactly one best in 0..match, so this sum is the number of drawings with p
    // pool numbers.
    for (int best = 0; best <= table.match; ++best) sum += table.Count(p, best);
    return sum;
}

double Choose(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    double result = 1;
    // After step i the result equals C(n - k + i, i), so each division is exact in real
    // arithmetic: C(5, 2) runs 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10. The final round absorbs
    // floating drift.
    for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
    return std::round(result);
}
}  // namespace

std::vector<CoverageRow> CoverageRows(const CoverageTable& table) {
    std::vector<CoverageRow> rows;
    for (int p = table.match; p >= 0; --p) {
        const std::int64_t withP = DrawingsWithP(table, p);
        for (int best = table.match; best >= 0; --best) {
            if (const std::int64_t count = table.Count(p, best); count > 0) rows.push_back({p, best, count, withP});
        }
    }
    return rows;
}

std::vector<AtLeastShare> AtLeastShares(const CoverageTable& table, int p) {
    std::vector<AtLeastShare> shares;
    const std::int64_t withP = DrawingsWithP(table, p);
    if (withP == 0) return shares;
    int lowest = 0;
    while (table.Count(p, lowest) == 0) ++lowest;
    int highest = table.match;
    while (table.Count(p, highest) == 0) --highest;
    // Every drawing with p reaches the lowest best, and each step removes the drawings whose best
    // is exactly that value. For counts 5, 3, 2 at bests 1, 2, 3 the shares are 10, 5, 2.
    std::int64_t atLeast = withP;
    for (int best = lowest; best <= highest; ++best) {
        shares.push_back({best, atLeast, withP});
        atLeast -= table.Count(p, best);
    }
    return shares;
}

double SharePercent(std::int64_t part, std::int64_t whole) {
    if (whole <= 0 || part <= 0) return 0;
    if (part >= whole) return 100;
    // The share is counted in tenths and then scaled back. One part in 10000 rounds to 0.0, and
    // the clamp lifts it to 0.1.
    const double rounded = std::round(static_cast<double>(part) * 1000.0 / static_cast<double>(whole)) / 10.0;
    return std::clamp(rounded, 0.1, 99.9);
}

std::string ShareText(std::int64_t part, std::int64_t whole) {
    if (whole <= 0 || part <= 0) return "0";
    if (part >= whole) return "100";
    const double exact = static_cast<double>(part) * 100.0 / static_cast<double>(whole);
    // Below 0.05 or at 99.95 and above, "%.1f" would print 0.0 or 100.0.
    if (exact < 0.05) return "< 0.1";
    if (exact >= 99.95) return "> 99.9";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", exact);
    std::string shown = text;
    if (shown.ends_with(".0")) shown.resize(shown.size() - 2);  // "15", as the whole shares read
    return shown;
}

double SingleTicketOdds(int from, int match, int hits) {
    // ways counts the drawings that share exactly `hits` numbers with the ticket. Choose gives 0
    // when hits > match or when match - hits exceeds from - match, and that case returns 0. For
    // from 49, match 6, hits 6: ways = 1, odds = C(49, 6) = 13983816.
    const double ways = Choose(match, hits) * Choose(from - match, match - hits);
    if (ways <= 0) return 0;
    return Choose(from, match) / ways;
}

}  // namespace tesseron
