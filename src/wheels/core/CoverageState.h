#pragma once
// The search's view of a design under change: how many blocks hold each t-subset, how many
// covered t-subsets each p-subset has, the list of uncovered p-subsets, and for each
// (t-1)-subset the blocks that hold it. Changing one point of a block touches only the
// t-subsets through that point, so a move costs a few hundred steps however big the design.

#include "wheels/core/Design.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace tesseron::wheels {

using Random = std::mt19937_64;

// k distinct points of 0..n-1, ascending, drawn uniformly.
Block RandomBlock(const DesignParameters& parameters, Random& random);

class CoverageState {
public:
    explicit CoverageState(const DesignParameters& parameters);

    const DesignParameters& Parameters() const { return parameters_; }
    std::size_t BlockCount() const { return blocks_.size(); }
    std::size_t Uncovered() const { return uncovered_.size(); }
    std::span<const int> BlockAt(std::size_t index) const {
        return {blocks_[index].data(), static_cast<std::size_t>(parameters_.k)};
    }
    Design CurrentDesign() const;

    void AddBlock(std::span<const int> ascending);
    // The last block takes the removed block's index.
    void RemoveBlock(std::size_t index);
    // Replaces point `oldPoint` of block `index` by `newPoint` (not in the block); returns the
    // change in the number of uncovered p-subsets.
    long ReplacePoint(std::size_t index, int oldPoint, int newPoint);
    // Replaces a whole block; returns the change in uncovered p-subsets.
    long ReplaceBlock(std::size_t index, std::span<const int> ascending);

    // How many p-subsets would become uncovered without this block (the block stays).
    long RemovalDamage(std::size_t index);

    // A uniformly chosen uncovered p-subset (requires Uncovered() > 0), as its points.
    std::span<const int> RandomUncovered(Random& random, std::vector<int>& points) const;

    // A block meeting the uncovered p-subset in t-1 points, chosen uniformly over the pairs
    // ((t-1)-subset, block holding it); false when there is none.
    bool PickNearBlock(std::span<const int> pSubset, Random& random, std::size_t& block);
    // Every block meeting the uncovered p-subset in t-1 points (each once: an uncovered
    // p-subset shares at most t-1 points with any block).
    void NearBlocks(std::span<const int> pSubset, std::vector<std::size_t>& blocks) const;

    // The ranks of p-subsets uncovered right now (for the greedy).
    std::span<const int> UncoveredRanks() const { return uncovered_; }
    std::vector<int> PSubsetPoints(int rank) const;

private:
    using BlockPoints = std::array<int, 8>;

    void IncrementT(std::uint64_t rank);
    void DecrementT(std::uint64_t rank);
    void MarkUncovered(int pRank);
    void MarkCovered(int pRank);
    void AddToNear(std::uint64_t rank, int block);
    void RemoveFromNear(std::uint64_t rank, int block);
    void ApplyBlock(const BlockPoints& block, int index, bool adding);
    // t-subsets (adjustT) and (t-1)-subsets (adjustNear) of others + point, ranked.
    template <typename TAction, typename NearAction>
    void ForSubsetsThrough(std::span<const int> others, int point, TAction adjustT, NearAction adjustNear) const;

    DesignParameters parameters_;
    std::vector<BlockPoints> blocks_;
    std::vector<std::uint32_t> tCount_;
    std::vector<std::uint8_t> pCovered_;
    // For each t-subset, the ranks of the p-subsets holding it; shared by every state of the
    // same parameters, since building it is the costly part of a fresh state.
    std::shared_ptr<const std::vector<int>> tToPShared_;
    const int* tToP_ = nullptr;
    std::size_t pPerT_;
    std::vector<int> uncovered_;
    std::vector<int> uncoveredPosition_;
    std::vector<std::vector<int>> near_;  // (t-1)-subset rank -> blocks holding it
    std::vector<std::vector<int>> patternsKT_, patternsKNear_, patternsOthersT_, patternsOthersNear_, patternsPNear_;
};

}  // namespace tesseron::wheels
