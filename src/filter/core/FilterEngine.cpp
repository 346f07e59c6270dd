#include "filter/core/FilterEngine.h"

#include "combos/core/CombinationMasks.h"
#include "filter/core/CompiledFilter.h"

#include <algorithm>
#include <bit>
#include <new>
#include <system_error>
#include <thread>

namespace tesseron {

namespace {
constexpr int kMaskNumbers = 64;

// How a run reads the raw rows.
enum class RowWalk {
    AscendingMasks,  // a full combination of distinct numbers 0..63 with the run's match
    ExplicitRows,
    UnrankedRows,    // a full combination measured with another match, or with odd numbers
};

struct RunPlan {
    RowWalk walk = RowWalk::UnrankedRows;
    std::vector<std::uint64_t> numberBits;  // AscendingMasks: the bit of each picked number
    std::uint64_t universe = ~std::uint64_t{0};
};

RunPlan PlanRun(const RawCombinations& raw, int match) {
    RunPlan plan;
    if (!raw.IsFullCombination()) {
        plan.walk = RowWalk::ExplicitRows;
        return plan;
    }
    const auto picked = raw.Picked();
    bool ascending = raw.Match() == match && match >= 2;
    for (std::size_t i = 0; i < picked.size() && ascending; ++i) {
        ascending = picked[i] >= 0 && picked[i] < kMaskNumbers && (i == 0 || picked[i - 1] < picked[i]);
    }
    if (!ascending) return plan;
    plan.walk = RowWalk::AscendingMasks;
    plan.universe = 0;
    for (std::int16_t number : picked) {
        plan.numberBits.push_back(std::uint64_t{1} << number);
        plan.universe |= plan.numberBits.back();
    }
    return plan;
}

int ValidBlockSize(int requested) {
    if (requested < 1 || requested > SurvivorSet::kLargestBlockSize || !std::has_single_bit(static_cast<unsigned>(requested))) {
        return SurvivorSet::kLargestBlockSize;
    }
    return requested;
}

// The offsets within [first, last) of the rows that pass; returns how many.
std::size_t FilterBlock(const RawCombinations& raw, const CompiledFilter& filter, const RunPlan& plan,
                        std::int64_t first, std::int64_t last, std::uint16_t* offsets) {
    std::size_t kept = 0;
    switch (plan.walk) {
        case RowWalk::AscendingMasks: {
            std::uint16_t offset = 0;
            VisitCombinationMasks(plan.numberBits, filter.Match(), static_cast<std::uint64_t>(first),
                                  static_cast<std::uint64_t>(last - first), [&](std::uint64_t mask) {
                                      offsets[kept] = offset++;
                                      kept += filter.PassesAscendingMask(mask);
                                  });
            break;
        }
        case RowWalk::ExplicitRows: {
            const auto rows = raw.Rows();
            for (std::int64_t index = first; index < last; ++index) {
                offsets[kept] = static_cast<std::uint16_t>(index - first);
                kept += filter.PassesRow(rows[static_cast<std::size_t>(index)]);
            }
            break;
        }
        case RowWalk::UnrankedRows:
            raw.VisitRange(first, last, [&](std::int64_t index, const TicketNumbers& numbers) {
                offsets[kept] = static_cast<std::uint16_t>(index - first);
                kept += filter.PassesRow(numbers);
            });
            break;
    }
    return kept;
}

std::uint64_t ExplicitRowUniverse(const RawCombinations& raw, int match) {
    std::uint64_t universe = 0;
    for (const TicketNumbers& row : raw.Rows()) {
        for (int position = 0; position < match; ++position) {
            const int number = row[static_cast<std::size_t>(position)];
            if (number >= 0 && number < kMaskNumbers) universe |= std::uint64_t{1} << number;
        }
    }
    return universe;
}
}  // namespace

std::expected<FilterOutcome, FilterFailure> RunFilter(const RawCombinations& raw, const FilterInput& input,
                                                      const FilterControl& control) {
    const std::int64_t rowCount = raw.Count();
    bool anyChecked = false;
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        anyChecked = anyChecked || IsConditionChecked(input.settings, condition);
    }
    if (!anyChecked) return FilterOutcome{false, SurvivorSet::Everything(rowCount), 0, rowCount};

    const int blockSize = ValidBlockSize(control.blockSize);
    const std::size_t blockCount = static_cast<std::size_t>((rowCount + blockSize - 1) / blockSize);
    std::atomic<std::size_t> nextBlock{0};
    std::atomic<std::int64_t> rowsDone{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> outOfMemory{false};
    const auto cancelled = [&] { return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed); };

    try {
        const int match = std::clamp(input.match, 0, kMaxTicketNumbers);
        RunPlan plan = PlanRun(raw, match);
        if (plan.walk == RowWalk::ExplicitRows) plan.universe = ExplicitRowUniverse(raw, match);
        const CompiledFilter filter(input, plan.universe);
        std::vector<SurvivorBlock> blocks(blockCount);

        const auto work = [&](bool reportsProgress) {
            try {
                std::vector<std::uint16_t> offsets(static_cast<std::size_t>(blockSize));
                while (!stopped.load(std::memory_order_relaxed)) {
                    if (cancelled()) {
                        stopped = true;
                        break;
                    }
                    const std::size_t block = nextBlock.fetch_add(1);
                    if (block >= blockCount) break;
                    const std::int64_t first = static_cast<std::int64_t>(block) * blockSize;
                    const std::int64_t last = std::min(rowCount, first + blockSize);
                    const std::size_t kept = FilterBlock(raw, filter, plan, first, last, offsets.data());
                    blocks[block] = SurvivorBlock::FromOffsets(std::span(offsets.data(), kept), blockSize);
                    const std::int64_t done = rowsDone.fetch_add(last - first) + (last - first);
                    if (reportsProgress && control.progress) control.progress(done, rowCount);
                }
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
                stopped = true;
            }
        };

        if (control.progress) control.progress(0, rowCount);
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const int threadCount = std::clamp(control.threads > 0 ? control.threads : static_cast<int>(cores), 1,
                                           static_cast<int>(std::max<std::size_t>(blockCount, 1)));
        std::vector<std::jthread> helpers;
        for (int helper = 1; helper < threadCount; ++helper) {
            try {
                helpers.emplace_back(work, false);
            } catch (const std::system_error&) {
                break;  // fewer threads: the blocks are shared out all the same
            }
        }
        work(true);
        helpers.clear();  // joins

        if (outOfMemory) return std::unexpected(FilterFailure::OutOfMemory);
        if (cancelled()) return std::unexpected(FilterFailure::Cancelled);
        SurvivorSet survivors(rowCount, blockSize, std::move(blocks));
        const std::int64_t remaining = survivors.Count();
        return FilterOutcome{true, std::move(survivors), rowCount - remaining, remaining};
    } catch (const std::bad_alloc&) {
        return std::unexpected(FilterFailure::OutOfMemory);
    }
}

void ApplyFilterOutcome(CombinationList& list, FilterOutcome outcome) {
    const bool show = outcome.conditionApplied;
    list.ReplaceFiltered(std::move(outcome.survivors), show);
}

}  // namespace tesseron
