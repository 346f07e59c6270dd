/*
 * Keeps incremental coverage bookkeeping for a design of k-point blocks over n points: tCount_
 * counts how many blocks hold each t-subset, and a p-subset is covered while any of its t-subsets
 * has a nonzero count. Subsets are named by colex rank, and a table shared per parameter set
 * lists, for each t-subset, the p-subsets through it. uncovered_ with uncoveredPosition_ keeps the
 * uncovered p-subsets as a swap-remove list, and near_ lists the blocks holding each (t-1)-subset.
 * Every block change goes through IncrementT/DecrementT and the near_ lists, which a search then
 * samples.
 */
#include "wheels/core/CoverageState.h"

#include "wheels/core/Subsets.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace tesseron::wheels {

// Shuffles the points 0..n-1 with the given engine and keeps the first k in ascending order, the
// form every other method expects of a block.
Block RandomBlock(const DesignParameters& parameters, Random& random) {
    std::vector<int> points(static_cast<std::size_t>(parameters.n));
    for (int i = 0; i < parameters.n; ++i) points[static_cast<std::size_t>(i)] = i;
    std::shuffle(points.begin(), points.end(), random);
    Block block(points.begin(), points.begin() + parameters.k);
    std::sort(block.begin(), block.end());
    return block;
}

namespace {

// The rank of the ascending union of `ascending` and `point` (not in it), without merging:
// elements below the point keep their place in the union, the others move up by one.
std::uint64_t RankWith(std::span<const int> ascending, int point) {
    const auto& binomial = detail::kBinomials.values;
    std::uint64_t rank = 0;
    int below = 0;
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        const int value = ascending[i];
        if (value < point) {
            rank += binomial[value][i + 1];
            ++below;
        } else {
            rank += binomial[value][i + 2];
        }
    }
    // Worked case: ascending {1,4} with point 3; 1 keeps place 0 (binomial[1][1] = 1), 4 moves to
    // place 2 (binomial[4][3] = 4), and the point takes place 1 (binomial[3][2] = 3), giving 8,
    // the colex rank of {1,3,4}.
    return rank + binomial[point][below + 1];
}

// Turns pick's place numbers into the points at those places, in scratch, and ranks them; points
// must be ascending so the picked subset is too. scratch has room for 9, the largest p allowed.
std::uint64_t RankOfPick(std::span<const int> points, const std::vector<int>& pick, std::array<int, 9>& scratch) {
    for (std::size_t j = 0; j < pick.size(); ++j) scratch[j] = points[static_cast<std::size_t>(pick[j])];
    return ColexRank({scratch.data(), pick.size()});
}

}  // namespace

CoverageState::CoverageState(const DesignParameters& parameters) : parameters_(parameters) {
    const int n = parameters.n, k = parameters.k, p = parameters.p, t = parameters.t;
    // The fixed-size arrays set the limits: blocks of at most 8 points (the others array in
    // ReplacePoint), p up to 9 (the scratch arrays), 1 <= t <= min(p, k), k <= n <= kMaxPoints,
    // and C(n, p) within int because p-subset ranks are stored as int.
    if (k > 8 || p > 9 || t < 1 || t > p || t > k || n > kMaxPoints || k > n ||
        Binomial(n, p) > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        throw std::invalid_argument("unsupported parameters");
    }
    tCount_.assign(Binomial(n, t), 0);
    // When p exceeds n there are no p-subsets, so pCovered_ and the uncovered lists stay empty.
    const std::uint64_t pSubsets = p <= n ? Binomial(n, p) : 0;
    pCovered_.assign(pSubsets, 0);
    // How many p-subsets contain one t-subset: n = 10, t = 2, p = 3 gives C(8, 1) = 8.
    pPerT_ = Binomial(n - t, p - t);
    // Held only while some state uses it: a desktop program must not keep the table of every
    // wheel it ever made.
    static std::mutex tablesMutex;
    static std::map<std::string, std::weak_ptr<const std::vector<int>>> tables;
    const std::lock_guard lock(tablesMutex);
    // An expired weak_ptr locks to null, so the table is built again; the lock spans lookup and
    // build, so concurrent constructors never build one table twice.
    std::shared_ptr<const std::vector<int>> shared = tables[parameters.Name()].lock();
    if (!shared) {
        // Row r, pPerT_ ints long, starts at r * pPerT_ for the t-subset of colex rank r.
        auto table = std::make_shared<std::vector<int>>(tCount_.size() * pPerT_);
        // For each t-subset, the p-subsets through it: the t points merged with every
        // (p-t)-subset of the remaining points.
        const auto extensions = AllSubsets(n - t, p - t);
        std::vector<int> merged;
        for (const std::vector<int>& tSubset : AllSubsets(n, t)) {
            std::vector<int> rest;
            // rest gathers, in ascending order, the n - t points outside the t-subset; because
            // tSubset is ascending, one pass with j is enough.
            for (int point = 0, j = 0; point < n; ++point) {
                if (j < t && tSubset[static_cast<std::size_t>(j)] == point) {
                    ++j;
                } else {
                    rest.push_back(point);
                }
            }
            std::size_t slot = ColexRank(tSubset) * pPerT_;
            for (const std::vector<int>& extension : extensions) {
                merged.assign(tSubset.begin(), tSubset.end());
                for (int index : extension) merged.push_back(rest[static_cast<std::size_t>(index)]);
                // e.g. n = 5, t = 2, p = 3: t-subset {1,3} has rest {0,2,4}, and extension {1}
                // adds rest[1] = 2, giving {1,2,3}.
                std::sort(merged.begin(), merged.end());
                (*table)[slot++] = static_cast<int>(ColexRank(merged));
            }
        }
        shared = std::move(table);
        tables[parameters.Name()] = shared;
    }
    tToPShared_ = shared;
    tToP_ = shared->data();
    uncovered_.resize(pSubsets);
    uncoveredPosition_.resize(pSubsets);
    // With no blocks yet, every p-subset is uncovered and sits at the position equal to its own
    // rank.
    for (std::size_t rank = 0; rank < pSubsets; ++rank) {
        uncovered_[rank] = static_cast<int>(rank);
        uncoveredPosition_[rank] = static_cast<int>(rank);
    }
    // Place patterns built once: t- and (t-1)-subsets of a block's k places, the same taken from
    // the k-1 places left when one point is swapped out, and (t-1)-subsets of a p-subset's places;
    // near_ is indexed by (t-1)-subset rank.
    near_.assign(Binomial(n, t - 1), {});
    patternsKT_ = AllSubsets(k, t);
    patternsKNear_ = AllSubsets(k, t - 1);
    patternsOthersT_ = AllSubsets(k - 1, t - 1);
    patternsOthersNear_ = AllSubsets(k - 1, t - 2);
    patternsPNear_ = AllSubsets(p, t - 1);
}

Design CoverageState::CurrentDesign() const {
    Design design;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        auto points = BlockAt(i);
        design.emplace_back(points.begin(), points.end());
    }
    return design;
}

// Appends and records the place, keeping uncoveredPosition_ the inverse of uncovered_.
void CoverageState::MarkUncovered(int pRank) {
    uncoveredPosition_[static_cast<std::size_t>(pRank)] = static_cast<int>(uncovered_.size());
    uncovered_.push_back(pRank);
}

// Constant-time swap-remove: the last entry fills the gap and its position is updated before the
// pop, and -1 marks the rank covered. When pRank is itself last, the first writes change nothing
// and the pop removes it.
void CoverageState::MarkCovered(int pRank) {
    const int position = uncoveredPosition_[static_cast<std::size_t>(pRank)];
    const int last = uncovered_.back();
    uncovered_[static_cast<std::size_t>(position)] = last;
    uncoveredPosition_[static_cast<std::size_t>(last)] = position;
    uncovered_.pop_back();
    uncoveredPosition_[static_cast<std::size_t>(pRank)] = -1;
}

// Only a t-count's step from 0 to 1 can cover anything; each p-subset through that t-subset then
// has one more covered t-subset, and those whose pCovered_ goes from 0 to 1 leave the uncovered
// list.
void CoverageState::IncrementT(std::uint64_t rank) {
    if (tCount_[rank]++ != 0) return;
    const int* pRanks = tToP_ + rank * pPerT_;
    for (std::size_t i = 0; i < pPerT_; ++i) {
        if (pCovered_[static_cast<std::size_t>(pRanks[i])]++ == 0) MarkCovered(pRanks[i]);
    }
}

// The mirror of IncrementT: only a drop to 0 matters, and p-subsets left with no covered t-subset
// rejoin the uncovered list.
void CoverageState::DecrementT(std::uint64_t rank) {
    if (--tCount_[rank] != 0) return;
    const int* pRanks = tToP_ + rank * pPerT_;
    for (std::size_t i = 0; i < pPerT_; ++i) {
        if (--pCovered_[static_cast<std::size_t>(pRanks[i])] == 0) MarkUncovered(pRanks[i]);
    }
}

void CoverageState::AddToNear(std::uint64_t rank, int block) { near_[rank].push_back(block); }

// The block must be in the list; it is swap-removed, so list order is not kept.
void CoverageState::RemoveFromNear(std::uint64_t rank, int block) {
    std::vector<int>& list = near_[rank];
    auto found = std::find(list.begin(), list.end(), block);
    *found = list.back();
    list.pop_back();
}

// Adds or takes away every t-subset and (t-1)-subset of the block; index is the number that near_
// records for it.
void CoverageState::ApplyBlock(const BlockPoints& block, int index, bool adding) {
    std::array<int, 9> scratch{};
    const std::span<const int> points(block.data(), static_cast<std::size_t>(parameters_.k));
    for (const auto& pick : patternsKT_) {
        const std::uint64_t rank = RankOfPick(points, pick, scratch);
        adding ? IncrementT(rank) : DecrementT(rank);
    }
    for (const auto& pick : patternsKNear_) {
        const std::uint64_t rank = RankOfPick(points, pick, scratch);
        adding ? AddToNear(rank, index) : RemoveFromNear(rank, index);
    }
}

void CoverageState::AddBlock(std::span<const int> ascending) {
    BlockPoints block{};
    std::copy(ascending.begin(), ascending.end(), block.begin());
    blocks_.push_back(block);
    ApplyBlock(block, static_cast<int>(blocks_.size() - 1), true);
}

// After the block is undone, the last block moves into its slot, so each near_ entry naming the
// last index is rewritten to index; other blocks keep their indices. Removing the last block needs
// no rewrite.
void CoverageState::RemoveBlock(std::size_t index) {
    ApplyBlock(blocks_[index], static_cast<int>(index), false);
    const std::size_t last = blocks_.size() - 1;
    if (index != last) {
        std::array<int, 9> scratch{};
        const std::span<const int> points(blocks_[last].data(), static_cast<std::size_t>(parameters_.k));
        for (const auto& pick : patternsKNear_) {
            std::vector<int>& list = near_[RankOfPick(points, pick, scratch)];
            *std::find(list.begin(), list.end(), static_cast<int>(last)) = static_cast<int>(index);
        }
        blocks_[index] = blocks_[last];
    }
    blocks_.pop_back();
}

template <typename TAction, typename NearAction>
void CoverageState::ForSubsetsThrough(std::span<const int> others, int point, TAction adjustT,
                                      NearAction adjustNear) const {
    std::array<int, 9> scratch{};
    for (const auto& pick : patternsOthersT_) {
        for (std::size_t j = 0; j < pick.size(); ++j) scratch[j] = others[static_cast<std::size_t>(pick[j])];
        adjustT(RankWith({scratch.data(), pick.size()}, point));
    }
    for (const auto& pick : patternsOthersNear_) {
        for (std::size_t j = 0; j < pick.size(); ++j) scratch[j] = others[static_cast<std::size_t>(pick[j])];
        adjustNear(RankWith({scratch.data(), pick.size()}, point));
    }
}

// Only t-subsets holding the swapped point change: the k-1 remaining points combined with the old
// or the new point. oldPoint must be in the block and newPoint not. The return is the change in
// uncovered count, negative when coverage grows.
long CoverageState::ReplacePoint(std::size_t index, int oldPoint, int newPoint) {
    const long before = static_cast<long>(uncovered_.size());
    BlockPoints& block = blocks_[index];
    const int k = parameters_.k;
    std::array<int, 8> others{};
    int count = 0;
    for (int i = 0; i < k; ++i) {
        if (block[static_cast<std::size_t>(i)] != oldPoint)
            others[static_cast<std::size_t>(count++)] = block[static_cast<std::size_t>(i)];
    }
    const std::span<const int> rest(others.data(), static_cast<std::size_t>(count));
    const int id = static_cast<int>(index);
    // Cover the new t-subsets first, so that p-subsets covered both before and after never
    // pass through the uncovered list.
    ForSubsetsThrough(
        rest, newPoint, [&](std::uint64_t rank) { IncrementT(rank); },
        [&](std::uint64_t rank) { AddToNear(rank, id); });
    ForSubsetsThrough(
        rest, oldPoint, [&](std::uint64_t rank) { DecrementT(rank); },
        [&](std::uint64_t rank) { RemoveFromNear(rank, id); });
    // Rebuilds the block in ascending order with newPoint inserted among the others, e.g. {2,5,9}
    // with 5 replaced by 7 gives others {2,9} and block {2,7,9}.
    int write = 0;
    bool placed = false;
    for (int i = 0; i < count; ++i) {
        if (!placed && newPoint < others[static_cast<std::size_t>(i)]) {
            block[static_cast<std::size_t>(write++)] = newPoint;
            placed = true;
        }
        block[static_cast<std::size_t>(write++)] = others[static_cast<std::size_t>(i)];
    }
    if (!placed) block[static_cast<std::size_t>(write)] = newPoint;
    return static_cast<long>(uncovered_.size()) - before;
}

long CoverageState::ReplaceBlock(std::size_t index, std::span<const int> ascending) {
    const long before = static_cast<long>(uncovered_.size());
    BlockPoints replacement{};
    std::copy(ascending.begin(), ascending.end(), replacement.begin());
    // The replacement is applied before the old block is undone, as in ReplacePoint, so shared
    // t-subsets never reach zero; index stays the same, so near_ entries need no renumbering.
    ApplyBlock(replacement, static_cast<int>(index), true);
    ApplyBlock(blocks_[index], static_cast<int>(index), false);
    blocks_[index] = replacement;
    return static_cast<long>(uncovered_.size()) - before;
}

long CoverageState::RemovalDamage(std::size_t index) {
    // Counting without changing anything: a p-subset is lost when every covered t-subset of
    // it is held by this block alone.
    std::array<int, 9> scratch{};
    const std::span<const int> points(blocks_[index].data(), static_cast<std::size_t>(parameters_.k));
    std::vector<int> lostRanks;
    std::vector<int> soleTRanks;
    for (const auto& pick : patternsKT_) {
        const std::uint64_t rank = RankOfPick(points, pick, scratch);
        // Only t-subsets held by this block alone (count 1) can lose coverage when it goes.
        if (tCount_[rank] == 1) soleTRanks.push_back(static_cast<int>(rank));
    }
    // Count, for every p-subset through a sole t-subset, how many of its covered t-subsets are sole.
    std::vector<std::pair<int, int>> hits;
    for (int tRank : soleTRanks) {
        const int* pRanks = tToP_ + static_cast<std::size_t>(tRank) * pPerT_;
        // Each sole t-subset gives one hit to every p-subset through it; sorting then groups the
        // hits by p-subset.
        for (std::size_t i = 0; i < pPerT_; ++i) hits.emplace_back(pRanks[i], 1);
    }
    std::sort(hits.begin(), hits.end());
    long damage = 0;
    for (std::size_t i = 0; i < hits.size();) {
        std::size_t j = i;
        while (j < hits.size() && hits[j].first == hits[i].first) ++j;
        // A p-subset is lost when its hits equal its covered t-subsets: pCovered_ 2 with both sole
        // is lost, while 3 covered with 2 sole stays covered.
        if (static_cast<std::size_t>(pCovered_[static_cast<std::size_t>(hits[i].first)]) == j - i) ++damage;
        i = j;
    }
    return damage;
}

std::span<const int> CoverageState::RandomUncovered(Random& random, std::vector<int>& points) const {
    // Draws uniformly from the uncovered list, which must not be empty.
    const int rank = uncovered_[std::uniform_int_distribution<std::size_t>(0, uncovered_.size() - 1)(random)];
    points = ColexUnrank(static_cast<std::uint64_t>(rank), parameters_.p);
    return points;
}

std::vector<int> CoverageState::PSubsetPoints(int rank) const {
    return ColexUnrank(static_cast<std::uint64_t>(rank), parameters_.p);
}

// Draws among blocks sharing a (t-1)-subset with the p-subset, weighted by how many they share,
// since a block sits in each near_ list it belongs to. ranks holds C(p, t-1) entries, at most C(9,
// 4) = 126 within 128. Returns false when no block is near.
bool CoverageState::PickNearBlock(std::span<const int> pSubset, Random& random, std::size_t& block) {
    std::array<int, 9> scratch{};
    std::array<std::uint64_t, 128> ranks{};
    std::size_t total = 0;
    std::size_t count = 0;
    for (const auto& pick : patternsPNear_) {
        ranks[count] = RankOfPick(pSubset, pick, scratch);
        total += near_[ranks[count]].size();
        ++count;
    }
    if (total == 0) return false;
    std::size_t chosen = std::uniform_int_distribution<std::size_t>(0, total - 1)(random);
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<int>& list = near_[ranks[i]];
        if (chosen < list.size()) {
            block = static_cast<std::size_t>(list[chosen]);
            return true;
        }
        chosen -= list.size();
    }
    return false;
}

// The same blocks PickNearBlock draws from, each repeated once per (t-1)-subset it shares with the
// p-subset.
void CoverageState::NearBlocks(std::span<const int> pSubset, std::vector<std::size_t>& blocks) const {
    std::array<int, 9> scratch{};
    blocks.clear();
    for (const auto& pick : patternsPNear_) {
        for (int block : near_[RankOfPick(pSubset, pick, scratch)]) blocks.push_back(static_cast<std::size_t>(block));
    }
}

}  // namespace tesseron::wheels
