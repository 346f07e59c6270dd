/*
 * Counts, for every drawing of `match` numbers from 1..from, how many drawn numbers lie in the
 * pool and the most numbers any ticket shares with it; the result is a (match + 1) by (match + 1)
 * table. Number n is bit n of a NumberMask. Shares of 4 and more are marked beforehand in a byte
 * per drawing, indexed by colex rank, by enumerating each ticket's subsets and their completions.
 * Shares of 1 to 3 are found per drawing from masks built out of the tickets. The drawing total
 * and the marking work are bounded before anything is allocated, and the cancel flag is polled per
 * ticket and every 2^20 drawings.
 */
#include "combos/core/TicketCoverage.h"

#include "combos/core/CombinationCount.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tesseron {

namespace {

constexpr int kMarkedLevel = 4;  // levels from here up are marked per ticket

// The next larger mask with as many bits (the drawings in colex order, so ranks count up).
NumberMask NextSameCount(NumberMask mask) {
    // For 0b0111: lowest = 1, rippled = 0b1000, (0b1111 >> 2) / 1 = 0b11, giving 0b1011.
    const NumberMask lowest = mask & (~mask + 1);
    const NumberMask rippled = mask + lowest;
    return rippled | (((mask ^ rippled) >> 2) / lowest);
}

struct Binomials {
    // Rows reach n = 63, the largest `from`, and columns reach k = 8, the largest `match`.
    std::array<std::array<std::int64_t, 9>, 64> table{};  // C(n, k), k up to 8
    Binomials() {
        for (int n = 0; n < 64; ++n) {
            for (int k = 0; k <= 8; ++k)
                table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
                    static_cast<std::int64_t>(BinomialCoefficient(n, k));
        }
    }
    // The colex rank of a drawing among the masks over bits 1..from with as many bits.
    std::int64_t Rank(NumberMask mask) const {
        std::int64_t rank = 0;
        int position = 1;
        for (NumberMask rest = mask; rest != 0; rest &= rest - 1, ++position) {
            // The i-th lowest number n adds C(n - 1, i). For {2, 3, 5}: C(1, 1) + C(2, 2) + C(4,
            // 3) = 6, its place in colex order.
            rank += table[static_cast<std::size_t>(std::countr_zero(rest) - 1)][static_cast<std::size_t>(position)];
        }
        return rank;
    }
};

const Binomials& BinomialTable() {
    // Built once on first use; the language makes that initialisation thread-safe.
    static const Binomials table;
    return table;
}

// visit(subset) for every `size`-bit subset of `mask`.
template <typename Visitor>
void EverySubset(NumberMask mask, int size, Visitor&& visit) {
    const int count = std::popcount(mask);
    if (size < 0 || size > count) return;
    // Holds the single-bit masks of `mask` from the lowest up, so chosen position j maps to
    // bits[j].
    std::array<NumberMask, 64> bits{};
    int written = 0;
    for (NumberMask rest = mask; rest != 0; rest &= rest - 1)
        bits[static_cast<std::size_t>(written++)] = rest & (~rest + 1);
    if (size == 0) {
        visit(NumberMask{0});
        return;
    }
    // The subsets of `count` positions, as masks of positions walked in colex order.
    const std::uint64_t end = count == 64 ? 0 : std::uint64_t{1} << count;
    for (std::uint64_t chosen = (std::uint64_t{1} << size) - 1; chosen < end || end == 0;) {
        NumberMask subset = 0;
        for (std::uint64_t rest = chosen; rest != 0; rest &= rest - 1)
            subset |= bits[static_cast<std::size_t>(std::countr_zero(rest))];
        visit(subset);
        chosen = NextSameCount(chosen);
        if (chosen == 0) break;
    }
}

// For from 6, ~0 >> 57 sets bits 0..6, and clearing bit 0 leaves the numbers 1..6.
NumberMask PoolBits(int from) { return from <= 0 ? 0 : (~NumberMask{0} >> (63 - from)) & ~NumberMask{1}; }

}  // namespace

// Adds C(ticket size, level) * C(from - level, match - level) over the levels from 4 to min(size,
// match), the same marks CountCoverage makes. A 7-number ticket at from 49, match 6 costs 7 + 924
// + 34650 = 35581. It returns early once the limit is passed.
std::int64_t CoverageReachWork(const CoverageRequest& request) {
    const auto& binomials = BinomialTable().table;
    std::int64_t work = 0;
    for (const NumberMask ticket : request.tickets) {
        const int size = std::min(std::popcount(ticket), request.match);
        for (int level = kMarkedLevel; level <= size; ++level) {
            const int restFrom = request.from - level;
            const int restCount = request.match - level;
            if (restFrom < 0) continue;
            work += binomials[static_cast<std::size_t>(std::popcount(ticket))][static_cast<std::size_t>(level)] *
                    binomials[static_cast<std::size_t>(restFrom)][static_cast<std::size_t>(restCount)];
            if (work > kLargestCoverageReach) return work;
        }
    }
    return work;
}

std::expected<CoverageTable, CoverageFailure> CountCoverage(const CoverageRequest& request,
                                                            const CoverageControl& control) {
    const int from = request.from;
    const int match = request.match;
    // Every unusable size is reported as TooLarge.
    if (from < 1 || from > 63 || match < 1 || match > 8 || match > from)
        return std::unexpected(CoverageFailure::TooLarge);
    const auto total = static_cast<std::int64_t>(BinomialCoefficient(from, match));
    // Both limits are checked before the per-drawing byte array is allocated.
    if (total > kLargestCoverageDrawings || CoverageReachWork(request) > kLargestCoverageReach) {
        return std::unexpected(CoverageFailure::TooLarge);
    }
    const NumberMask inGame = PoolBits(from);
    // A relaxed load is enough for a flag that is only polled.
    const auto cancelled = [&] { return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed); };

    // The levels below 4, as masks.
    NumberMask anyTicket = 0;
    // withNumber[n] holds the numbers that share a ticket with n, so a drawn n with a drawn
    // partner proves a share of 2. withPair does the same for pairs and proves a share of 3.
    std::array<NumberMask, 64> withNumber{};
    std::vector<std::array<NumberMask, 64>> withPair(64);
    for (NumberMask ticket : request.tickets) {
        // Ticket numbers outside 1..from are dropped.
        ticket &= inGame;
        anyTicket |= ticket;
        for (NumberMask a = ticket; a != 0; a &= a - 1) {
            const int first = std::countr_zero(a);
            withNumber[static_cast<std::size_t>(first)] |= ticket & ~(NumberMask{1} << first);
            for (NumberMask b = a & (a - 1); b != 0; b &= b - 1) {
                const int second = std::countr_zero(b);
                withPair[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)] |=
                    ticket & ~(NumberMask{1} << first) & ~(NumberMask{1} << second);
            }
        }
    }

    // The levels from 4 up: what each ticket reaches, marked by rank.
    std::vector<std::uint8_t> reached;
    const Binomials& binomials = BinomialTable();
    if (match >= kMarkedLevel) {
        // One byte per drawing; 0 means no ticket shares 4 or more with it.
        reached.assign(static_cast<std::size_t>(total), 0);
        for (std::size_t t = 0; t < request.tickets.size(); ++t) {
            if (cancelled()) return std::unexpected(CoverageFailure::Cancelled);
            const NumberMask ticket = request.tickets[t] & inGame;
            const int size = std::min(std::popcount(ticket), match);
            // Highest level first: a drawing already reached higher is left as it is.
            for (int level = size; level >= kMarkedLevel; --level) {
                // The completion avoids the subset but may include other ticket numbers, so a
                // drawing can be marked below its true share. std::max keeps the highest mark it
                // receives.
                EverySubset(ticket, level, [&](NumberMask subset) {
                    EverySubset(inGame & ~subset, match - level, [&](NumberMask rest) {
                        std::uint8_t& best = reached[static_cast<std::size_t>(binomials.Rank(subset | rest))];
                        best = std::max(best, static_cast<std::uint8_t>(level));
                    });
                });
            }
        }
    }

    CoverageTable table;
    table.match = match;
    table.total = total;
    // Row-major: index p * (match + 1) + best.
    table.counts.assign(static_cast<std::size_t>((match + 1) * (match + 1)), 0);
    // Pool numbers outside 1..from are ignored.
    const NumberMask pool = request.pool & inGame;
    constexpr std::int64_t kProgressStep = 1 << 20;
    // The walk runs over bits 0..from-1 (the next mask keeps the lowest bits at bit 0); the
    // drawing is that shifted onto its numbers.
    NumberMask walk = (NumberMask{1} << match) - 1;
    // The walk runs in colex order, so `rank` equals Binomials::Rank of the drawing, the same
    // index `reached` was marked by.
    for (std::int64_t rank = 0; rank < total; ++rank, walk = NextSameCount(walk)) {
        const NumberMask drawing = walk << 1;
        // Rank 0 is skipped, so the first poll comes after 2^20 drawings.
        if (rank % kProgressStep == 0 && rank > 0) {
            if (cancelled()) return std::unexpected(CoverageFailure::Cancelled);
            if (control.progress) control.progress(rank, total);
        }
        // A nonzero byte is already the best; otherwise a share of 3, 2, 1 or 0 is worked out
        // below.
        int best = reached.empty() ? 0 : reached[static_cast<std::size_t>(rank)];
        if (best == 0) {
            bool pair = false, triple = false;
            // For ticket {3, 7, 9} and a drawing holding 3 and 9 but not 7: withNumber[3] meets 9,
            // giving a pair. withPair[3][9] = {7} misses the drawing, so there is no triple and
            // best = 2.
            for (NumberMask a = drawing; a != 0 && !triple; a &= a - 1) {
                const int first = std::countr_zero(a);
                if ((withNumber[static_cast<std::size_t>(first)] & drawing) == 0) continue;
                pair = true;
                const auto& pairs = withPair[static_cast<std::size_t>(first)];
                for (NumberMask b = a & (a - 1); b != 0; b &= b - 1) {
                    if ((pairs[static_cast<std::size_t>(std::countr_zero(b))] & drawing) != 0) {
                        triple = true;
                        break;
                    }
                }
            }
            // A share of 1 needs only one drawn number that appears on any ticket.
            best = triple ? 3 : pair ? 2 : (drawing & anyTicket) != 0 ? 1 : 0;
        }
        // p is the count of drawn numbers in the pool.
        ++table.counts[static_cast<std::size_t>(std::popcount(drawing & pool) * (match + 1) + best)];
    }
    // The final report reads total of total, even when no step was reported.
    if (control.progress) control.progress(total, total);
    return table;
}

}  // namespace tesseron
