#pragma once
// The exact check of a wheel: tickets over a player's numbers keep the promise "if `a` of
// the drawn numbers are among them, some ticket holds `b` of them" exactly when every
// a-subset of the numbers meets some ticket in at least b numbers. An a-subset that meets
// none is a hole.
//
// The check does not sample: it looks at every a-subset. An a-subset is safe when one of
// its b-subsets lies inside a ticket, so the b-subsets the tickets hold are marked once in
// a bit index and each a-subset then tests only its own C(a, b) b-subsets.

#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tesseron {

struct WheelCoverageReport {
    std::uint64_t subsetCount = 0;  // how many a-subsets were checked: C(n, a)
    std::uint64_t holeCount = 0;
    // The first holes in lexicographic order of the ascending numbers, each ascending.
    std::vector<std::vector<int>> firstHoles;

    bool Holds() const { return holeCount == 0; }
};

enum class WheelCoverageProblem {
    kBadGuarantee,    // not 1 <= b <= a <= count of numbers
    kRepeatedNumber,  // a number given twice
    kTooLarge,        // more subsets than the check can index or walk in reasonable time
    kStopped,         // the stop flag was raised: nothing is known about the guarantee
};

struct WheelCoverageError {
    WheelCoverageProblem problem;
    std::string message;
};

// Upper limits of the check, so that no request can exhaust memory or run for hours: the bit
// index of b-subsets takes at most 64 MiB, and the work (every a-subset times its b-subsets,
// plus the b-subsets the tickets mark) stays within ten billion subset tests, a minute or so.
inline constexpr std::uint64_t kMaxIndexedSubsets = std::uint64_t{1} << 29;
inline constexpr std::uint64_t kMaxCoverageWork = 10'000'000'000;

// C(count, a) x C(a, b): the subset tests of the walk at most; saturates instead of overflowing.
std::uint64_t WheelCoverageWork(int count, int drawnAmong, int guaranteed);

// Told now and then how many of the a-subsets are checked, and once at the end.
using WheelCoverageProgress = std::function<void(std::uint64_t checked, std::uint64_t total)>;

// `numbers` are the wheeled numbers in any order; a ticket may hold other numbers too
// (they cannot help) and any amount of them. `holesToList` caps `firstHoles`. A raised
// `stop` ends the check within a few thousand subsets with kStopped: a partial count says
// nothing about the guarantee, so none is reported.
std::expected<WheelCoverageReport, WheelCoverageError> CheckWheelCoverage(
    std::span<const int> numbers, std::span<const std::vector<int>> tickets, int drawnAmong, int guaranteed,
    std::size_t holesToList = 10, const WheelCoverageProgress& progress = {}, const std::atomic<bool>* stop = nullptr);

}  // namespace tesseron
