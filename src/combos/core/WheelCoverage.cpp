#include "combos/core/WheelCoverage.h"

#include <algorithm>

namespace tesseron {

namespace {

// Binomial coefficients C(m, j) for m <= size and j <= depth, saturating instead of
// overflowing so that the size limits can be tested on any input.
class BinomialTable {
public:
    BinomialTable(int size, int depth)
        : depth_(depth), values_(static_cast<std::size_t>((size + 1) * (depth + 1)), 0) {
        for (int m = 0; m <= size; ++m) {
            At(m, 0) = 1;
            for (int j = 1; j <= std::min(m, depth); ++j) {
                const std::uint64_t left = At(m - 1, j - 1);
                const std::uint64_t right = j <= m - 1 ? At(m - 1, j) : 0;
                At(m, j) = left > kSaturated - right ? kSaturated : left + right;
            }
        }
    }
    std::uint64_t operator()(int m, int j) const {
        return values_[static_cast<std::size_t>(m * (depth_ + 1) + j)];
    }

    static constexpr std::uint64_t kSaturated = ~std::uint64_t{0};

private:
    std::uint64_t& At(int m, int j) { return values_[static_cast<std::size_t>(m * (depth_ + 1) + j)]; }
    int depth_;
    std::vector<std::uint64_t> values_;
};

// Steps `indices` (ascending, each below `size`) to the next subset in lexicographic order;
// false after the last one.
bool NextSubset(std::vector<int>& indices, int size) {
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

}  // namespace

std::expected<WheelCoverageReport, WheelCoverageError> CheckWheelCoverage(
    std::span<const int> numbers, std::span<const std::vector<int>> tickets, int drawnAmong, int guaranteed,
    std::size_t holesToList) {
    std::vector<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        return std::unexpected(WheelCoverageError{WheelCoverageProblem::kRepeatedNumber,
                                                  "a number is given more than once"});
    }
    const int size = static_cast<int>(sorted.size());
    if (guaranteed < 1 || drawnAmong < guaranteed || drawnAmong > size) {
        return std::unexpected(WheelCoverageError{
            WheelCoverageProblem::kBadGuarantee,
            "the guarantee needs 1 <= b <= a <= the count of numbers (" + std::to_string(size) + ")"});
    }
    const BinomialTable binomial(size, drawnAmong);
    const std::uint64_t indexed = binomial(size, guaranteed);
    const std::uint64_t checked = binomial(size, drawnAmong);
    if (indexed > kMaxIndexedSubsets || checked > kMaxCheckedSubsets) {
        return std::unexpected(WheelCoverageError{WheelCoverageProblem::kTooLarge,
                                                  "too many subsets of the numbers to check them all"});
    }

    // Colexicographic rank of a b-subset of positions: sum of C(position_j, j + 1).
    std::vector<std::uint64_t> heldBits((indexed + 63) / 64, 0);
    auto rankOf = [&](const std::vector<int>& positions, const std::vector<int>& pick) {
        std::uint64_t rank = 0;
        for (std::size_t j = 0; j < pick.size(); ++j) {
            rank += binomial(positions[static_cast<std::size_t>(pick[j])], static_cast<int>(j) + 1);
        }
        return rank;
    };

    for (const std::vector<int>& ticket : tickets) {
        std::vector<int> positions;
        for (int number : ticket) {
            auto found = std::lower_bound(sorted.begin(), sorted.end(), number);
            if (found != sorted.end() && *found == number) {
                positions.push_back(static_cast<int>(found - sorted.begin()));
            }
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        const int held = static_cast<int>(positions.size());
        if (held < guaranteed) continue;
        std::vector<int> pick = FirstSubset(guaranteed);
        do {
            const std::uint64_t rank = rankOf(positions, pick);
            heldBits[rank / 64] |= std::uint64_t{1} << (rank % 64);
        } while (NextSubset(pick, held));
    }

    // The b-subsets of an a-subset, as picks of its positions, are the same for every a-subset.
    std::vector<std::vector<int>> picks;
    for (std::vector<int> pick = FirstSubset(guaranteed);;) {
        picks.push_back(pick);
        if (!NextSubset(pick, drawnAmong)) break;
    }

    WheelCoverageReport report;
    report.subsetCount = checked;
    std::vector<int> subset = FirstSubset(drawnAmong);
    do {
        bool safe = false;
        for (const std::vector<int>& pick : picks) {
            const std::uint64_t rank = rankOf(subset, pick);
            if (heldBits[rank / 64] >> (rank % 64) & 1U) {
                safe = true;
                break;
            }
        }
        if (safe) continue;
        ++report.holeCount;
        if (report.firstHoles.size() < holesToList) {
            std::vector<int> hole;
            for (int position : subset) hole.push_back(sorted[static_cast<std::size_t>(position)]);
            report.firstHoles.push_back(std::move(hole));
        }
    } while (NextSubset(subset, size));
    return report;
}

}  // namespace tesseron
