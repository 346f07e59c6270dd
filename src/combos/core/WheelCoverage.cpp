/*
 * Checks a wheel in three passes. It sorts the player's numbers and maps each ticket to ascending
 * positions among them. It marks each b-subset a ticket holds in a bit index addressed by
 * colexicographic rank. It then walks every a-subset and tests its own b-subsets against that
 * index. Index size and total work are first estimated with a saturating binomial table, so
 * oversize requests fail before the bit index is allocated; the stop flag is polled in both
 * passes, progress only in the walk.
 */
#include "combos/core/WheelCoverage.h"

#include <algorithm>

namespace tesseron {

namespace {

// Binomial coefficients C(m, j) for m <= size and j <= depth, saturating instead of
// overflowing so that the size limits can be tested on any input.
class BinomialTable {
public:
    // Rows are built by Pascal's rule up to column min(m, depth); entries with j > m stay 0, which
    // the rank and work sums rely on. For size 4 and depth 2 the last row is 1, 4, 6. Lookups are
    // unchecked, so callers keep m <= size and j <= depth.
    BinomialTable(int size, int depth) : depth_(depth), values_(static_cast<std::size_t>((size + 1) * (depth + 1)), 0) {
        for (int m = 0; m <= size; ++m) {
            At(m, 0) = 1;
            for (int j = 1; j <= std::min(m, depth); ++j) {
                const std::uint64_t left = At(m - 1, j - 1);
                const std::uint64_t right = j <= m - 1 ? At(m - 1, j) : 0;
                // A sum that would pass 2^64 - 1 sticks at the saturation value, and a saturated
                // entry keeps every later sum built from it saturated.
                At(m, j) = left > kSaturated - right ? kSaturated : left + right;
            }
        }
    }
    std::uint64_t operator()(int m, int j) const { return values_[static_cast<std::size_t>(m * (depth_ + 1) + j)]; }

    static constexpr std::uint64_t kSaturated = ~std::uint64_t{0};

private:
    std::uint64_t& At(int m, int j) { return values_[static_cast<std::size_t>(m * (depth_ + 1) + j)]; }
    int depth_;
    std::vector<std::uint64_t> values_;
};

// Steps `indices` (ascending, each below `size`) to the next subset in lexicographic order;
// false after the last one.
bool NextSubset(std::vector<int>& indices, int size) {
    // The rightmost index not yet at its largest value (size - count + position) is raised, and
    // the indices after it restart just above it: with size 5, {0, 3, 4} becomes {1, 2, 3}.
    const int count = static_cast<int>(indices.size());
    int position = count - 1;
    while (position >= 0 && indices[static_cast<std::size_t>(position)] == size - count + position) --position;
    if (position < 0) return false;
    ++indices[static_cast<std::size_t>(position)];
    for (int next = position + 1; next < count; ++next) {
        indices[static_cast<std::size_t>(next)] = indices[static_cast<std::size_t>(next - 1)] + 1;
    }
    return true;
}

std::vector<int> FirstSubset(int count) {
    std::vector<int> indices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) indices[static_cast<std::size_t>(i)] = i;
    return indices;
}

// Progress is told after this many a-subsets (and once at the end).
constexpr std::uint64_t kProgressStep = std::uint64_t{1} << 16;
// The stop flag is read after this many a-subsets or tickets: often enough to end within a
// few milliseconds, rarely enough to cost nothing against the subset tests.
constexpr std::uint64_t kStopStep = std::uint64_t{1} << 12;

bool Stopped(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(std::memory_order_relaxed); }

WheelCoverageError StoppedError() {
    return WheelCoverageError{WheelCoverageProblem::kStopped, "the check was stopped before the end"};
}

std::uint64_t SaturatingProduct(std::uint64_t left, std::uint64_t right) {
    if (left != 0 && right > BinomialTable::kSaturated / left) return BinomialTable::kSaturated;
    return left * right;
}

std::uint64_t SaturatingSum(std::uint64_t left, std::uint64_t right) {
    return left > BinomialTable::kSaturated - right ? BinomialTable::kSaturated : left + right;
}

std::string CountText(std::uint64_t count) {
    // The cap stands for any count that saturated, so it is printed as a bound rather than as an
    // exact value.
    return count == BinomialTable::kSaturated ? std::string("more than 18446744073709551614") : std::to_string(count);
}

}  // namespace

std::uint64_t WheelCoverageWork(int count, int drawnAmong, int guaranteed) {
    // Invalid shapes give 0 work. For 10 numbers, a = 6 and b = 5, the walk makes C(10, 6) x C(6,
    // 5) = 210 x 6 = 1260 tests.
    if (count < 0 || drawnAmong < 0 || guaranteed < 0 || drawnAmong > count || guaranteed > drawnAmong) return 0;
    const BinomialTable binomial(count, drawnAmong);
    return SaturatingProduct(binomial(count, drawnAmong), binomial(drawnAmong, guaranteed));
}

std::expected<WheelCoverageReport, WheelCoverageError> CheckWheelCoverage(
    std::span<const int> numbers, std::span<const std::vector<int>> tickets, int drawnAmong, int guaranteed,
    std::size_t holesToList, const WheelCoverageProgress& progress, const std::atomic<bool>* stop) {
    // The sorted copy finds repeats, allows binary search for ticket numbers, and lets every
    // position map back to an ascending number.
    std::vector<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        return std::unexpected(
            WheelCoverageError{WheelCoverageProblem::kRepeatedNumber, "a number is given more than once"});
    }
    const int size = static_cast<int>(sorted.size());
    if (guaranteed < 1 || drawnAmong < guaranteed || drawnAmong > size) {
        return std::unexpected(WheelCoverageError{WheelCoverageProblem::kBadGuarantee,
                                                  "the guarantee needs 1 <= b <= a <= the count of numbers (" +
                                                      std::to_string(size) + ")"});
    }
    const BinomialTable binomial(size, drawnAmong);
    const std::uint64_t indexed = binomial(size, guaranteed);
    const std::uint64_t checked = binomial(size, drawnAmong);
    // The bit index needs C(n, b) bits, limited to 2^29 bits, which is 64 MiB.
    if (indexed > kMaxIndexedSubsets) {
        return std::unexpected(
            WheelCoverageError{WheelCoverageProblem::kTooLarge,
                               "the index of the " + CountText(indexed) + " b-subsets of the numbers would need " +
                                   CountText(indexed / 8 / (1024 * 1024)) + " MiB, above the limit of " +
                                   std::to_string(kMaxIndexedSubsets / 8 / (1024 * 1024)) + " MiB"});
    }

    // Positions of each ticket among the numbers; what marking them costs counts as work too.
    std::vector<std::vector<int>> ticketPositions;
    std::uint64_t work = SaturatingProduct(checked, binomial(drawnAmong, guaranteed));
    for (const std::vector<int>& ticket : tickets) {
        std::vector<int> positions;
        for (int number : ticket) {
            // Ticket numbers outside the wheel are dropped, and repeats within a ticket collapse
            // after the sort and unique below.
            auto found = std::lower_bound(sorted.begin(), sorted.end(), number);
            if (found != sorted.end() && *found == number) {
                positions.push_back(static_cast<int>(found - sorted.begin()));
            }
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        // A ticket with fewer than b wheeled numbers holds no b-subset and is left out of marking.
        if (static_cast<int>(positions.size()) < guaranteed) continue;
        work = SaturatingSum(work, binomial(static_cast<int>(positions.size()), std::min(guaranteed, drawnAmong)));
        ticketPositions.push_back(std::move(positions));
    }
    if (work > kMaxCoverageWork) {
        return std::unexpected(WheelCoverageError{WheelCoverageProblem::kTooLarge,
                                                  "the check would test " + CountText(work) +
                                                      " subsets, above the limit of " + CountText(kMaxCoverageWork)});
    }

    if (Stopped(stop)) return std::unexpected(StoppedError());

    // Colexicographic rank of a b-subset of positions: sum of C(position_j, j + 1).
    std::vector<std::uint64_t> heldBits((indexed + 63) / 64, 0);
    // The rank depends only on the chosen positions, not on whether they came from a ticket or
    // from an a-subset, so both passes reach the same bit; the positions must be ascending.
    // Positions {1, 3, 4} with pick {0, 2} choose 1 and 4: C(1, 1) + C(4, 2) = 1 + 6 = 7.
    auto rankOf = [&](const std::vector<int>& positions, const std::vector<int>& pick) {
        std::uint64_t rank = 0;
        for (std::size_t j = 0; j < pick.size(); ++j) {
            rank += binomial(positions[static_cast<std::size_t>(pick[j])], static_cast<int>(j) + 1);
        }
        return rank;
    };

    std::uint64_t marked = 0;
    for (const std::vector<int>& positions : ticketPositions) {
        if (++marked % kStopStep == 0 && Stopped(stop)) return std::unexpected(StoppedError());
        const int held = static_cast<int>(positions.size());
        std::vector<int> pick = FirstSubset(guaranteed);
        // Each ticket marks all C(held, b) picks of its positions; the do-while visits the first
        // pick before stepping.
        do {
            const std::uint64_t rank = rankOf(positions, pick);
            heldBits[rank / 64] |= std::uint64_t{1} << (rank % 64);
        } while (NextSubset(pick, held));
    }

    // The b-subsets of each a-subset are walked as picks of its positions, never listed:
    // there may be more of them than memory holds.
    WheelCoverageReport report;
    report.subsetCount = checked;
    std::uint64_t walked = 0;
    std::vector<int> subset = FirstSubset(drawnAmong);
    std::vector<int> pick;
    do {
        ++walked;
        if (walked % kStopStep == 0 && Stopped(stop)) return std::unexpected(StoppedError());
        if (progress && walked % kProgressStep == 0) progress(walked, checked);
        bool safe = false;
        pick = FirstSubset(guaranteed);
        // The inner walk stops at the first b-subset found in the index, and only an a-subset with
        // none is a hole. With no usable tickets the index is empty and every a-subset is a hole.
        do {
            const std::uint64_t rank = rankOf(subset, pick);
            if (heldBits[rank / 64] >> (rank % 64) & 1U) {
                safe = true;
                break;
            }
        } while (NextSubset(pick, drawnAmong));
        if (safe) continue;
        ++report.holeCount;
        // holeCount counts every hole, while only the first holesToList are translated back to
        // numbers.
        if (report.firstHoles.size() < holesToList) {
            std::vector<int> hole;
            for (int position : subset) hole.push_back(sorted[static_cast<std::size_t>(position)]);
            report.firstHoles.push_back(std::move(hole));
        }
    } while (NextSubset(subset, size));
    if (progress) progress(checked, checked);
    return report;
}

}  // namespace tesseron
