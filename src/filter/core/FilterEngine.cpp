#include "filter/core/FilterEngine.h"

#include "combos/core/CombinationCount.h"
#include "filter/core/BitCountingKernel.h"
#include "filter/core/BlockRun.h"
#include "filter/core/CompiledFilter.h"

#include <algorithm>
#include <array>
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
    UnrankedRows,  // a full combination measured with another match, or with odd numbers
};

struct RunPlan {
    RowWalk walk = RowWalk::UnrankedRows;
    std::vector<std::uint64_t> numberBits;                // AscendingMasks: the bit of each picked number,
    std::vector<std::uint64_t> bitsFrom;                  // the bits of the picked numbers from position p on,
    std::array<std::uint8_t, kMaskNumbers> positionOf{};  // and the position of each picked number,
    std::vector<int> numbers;                             // the picked numbers,
    std::vector<std::uint64_t> reversedBits;              // as bits 63 - n,
    std::vector<int> sumBefore;                           // the sum of those before position p,
    // and per count t of numbers after a child, the rows before position p of a node's
    // children: the sum of C(picked - q - 1, t) over q < p.
    std::array<std::vector<std::int64_t>, kMaxTicketNumbers> rowsBefore;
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
    for (std::size_t position = 0; position < picked.size(); ++position) {
        plan.numberBits.push_back(std::uint64_t{1} << picked[position]);
        plan.positionOf[static_cast<std::size_t>(picked[position])] = static_cast<std::uint8_t>(position);
        plan.universe |= plan.numberBits.back();
    }
    plan.numbers.assign(picked.begin(), picked.end());
    for (std::int16_t number : picked) plan.reversedBits.push_back(std::uint64_t{1} << (63 - number));
    const int count = static_cast<int>(picked.size());
    for (int after = 0; after < kMaxTicketNumbers; ++after) {
        auto& before = plan.rowsBefore[static_cast<std::size_t>(after)];
        before.assign(picked.size() + 1, 0);
        for (int q = 0; q < count; ++q) {
            before[static_cast<std::size_t>(q + 1)] =
                before[static_cast<std::size_t>(q)] +
                static_cast<std::int64_t>(BinomialCoefficient(count - q - 1, after));
        }
    }
    plan.sumBefore.assign(picked.size() + 1, 0);
    for (std::size_t position = 0; position < picked.size(); ++position) {
        plan.sumBefore[position + 1] = plan.sumBefore[position] + picked[position];
    }
    plan.bitsFrom.assign(picked.size() + 1, 0);
    for (std::size_t position = picked.size(); position-- > 0;) {
        plan.bitsFrom[position] = plan.bitsFrom[position + 1] | plan.numberBits[position];
    }
    return plan;
}

int ValidBlockSize(int requested) {
    if (requested < 1 || requested > SurvivorSet::kLargestBlockSize ||
        !std::has_single_bit(static_cast<unsigned>(requested))) {
        return SurvivorSet::kLargestBlockSize;
    }
    return requested;
}

// The rows of ranks [first, last) of a full combination that pass, walked as a tree of shared
// first numbers (see CompiledFilter): only the next numbers a node admits are descended to.
struct FullCombinationWalk {
    const CompiledFilter& filter;
    const RunPlan& plan;
    int match;
    std::int64_t first;
    std::int64_t last;
    std::uint16_t* offsets;
    std::size_t kept;

    // The node of the numbers of `mask` (also as `reversed`), the newest at `newestPosition`
    // (-1 at the root), `toCome` more to come; `base` is the rank of its first row. A template
    // on `toCome`, so that the whole descent is inlined into the kernel it runs in.
    template <int toCome>
    void Descend(int newestPosition, std::uint64_t mask, std::uint64_t reversed, int sum, std::int64_t base,
                 const CompiledFilter::LaneCounts& counts) {
        const int picked = static_cast<int>(plan.numbers.size());
        const int start = newestPosition + 1;
        if constexpr (toCome == 1) {
            // One run: the rows mask + the number at q for q from start on, ranks from base.
            const std::int64_t from = std::max<std::int64_t>(first - base, 0);
            const std::int64_t to = std::min<std::int64_t>(last - base, picked - start);
            if (from >= to) return;
            const std::uint64_t candidates = plan.bitsFrom[static_cast<std::size_t>(start + from)] &
                                             ~plan.bitsFrom[static_cast<std::size_t>(start + to)];
            std::uint64_t allowed = filter.NextNumbers(mask, 1, sum, candidates, counts);
            // The prefix's own history subsets are asked only for runs that still hold a row.
            if (allowed == 0 ||
                !filter.HistoryAdmitsNewest(mask, plan.numberBits[static_cast<std::size_t>(newestPosition)])) {
                return;
            }
            CompiledFilter::RunPrefix run;
            filter.PrepareRun(mask, reversed, run);
            for (; allowed != 0; allowed &= allowed - 1) {
                const int lastNumber = std::countr_zero(allowed);
                if (!filter.PassesLastNumber(run, lastNumber)) continue;
                const int position = plan.positionOf[static_cast<std::size_t>(lastNumber)];
                offsets[kept++] = static_cast<std::uint16_t>(base + (position - start) - first);
            }
        } else {
            constexpr int afterChild = toCome - 1;
            const int end = picked - toCome + 1;  // children at start .. end - 1
            if (start >= end) return;
            const std::uint64_t candidates =
                plan.bitsFrom[static_cast<std::size_t>(start)] & ~plan.bitsFrom[static_cast<std::size_t>(end)];
            const std::int64_t* rowsBefore = plan.rowsBefore[static_cast<std::size_t>(afterChild)].data();
            for (std::uint64_t viable = filter.NextNumbers(mask, toCome, sum, candidates, counts); viable != 0;
                 viable &= viable - 1) {
                const int number = std::countr_zero(viable);
                const int position = plan.positionOf[static_cast<std::size_t>(number)];
                const std::int64_t childBase = base + rowsBefore[position] - rowsBefore[start];
                if (childBase >= last) return;
                const std::int64_t childRows = rowsBefore[position + 1] - rowsBefore[position];
                if (childBase + childRows <= first) continue;
                const int childSum = sum + number;
                const CompiledFilter::ChildReach reach{
                    childSum,
                    mask == 0 ? number : std::countr_zero(mask),
                    plan.numbers[static_cast<std::size_t>(position + afterChild)],
                    plan.numbers[static_cast<std::size_t>(picked - 1)],
                    plan.sumBefore[static_cast<std::size_t>(position + 1 + afterChild)] -
                        plan.sumBefore[static_cast<std::size_t>(position + 1)],
                    plan.sumBefore[static_cast<std::size_t>(picked)] -
                        plan.sumBefore[static_cast<std::size_t>(picked - afterChild)],
                };
                if (!filter.ChildMayReach(reach)) continue;
                const std::uint64_t bit = plan.numberBits[static_cast<std::size_t>(position)];
                // A run's prefix asks its history subsets later, once its run holds a row.
                if (afterChild > 1 && !filter.HistoryAdmitsNewest(mask | bit, bit)) continue;
                Descend<afterChild>(position, mask | bit,
                                    reversed | plan.reversedBits[static_cast<std::size_t>(position)], childSum,
                                    childBase, filter.WithNumber(counts, number));
            }
        }
    }

    void Walk() {
        const CompiledFilter::LaneCounts all{};
        switch (match) {
            case 2: Descend<2>(-1, 0, 0, 0, 0, all); break;
            case 3: Descend<3>(-1, 0, 0, 0, 0, all); break;
            case 4: Descend<4>(-1, 0, 0, 0, 0, all); break;
            case 5: Descend<5>(-1, 0, 0, 0, 0, all); break;
            case 6: Descend<6>(-1, 0, 0, 0, 0, all); break;
            case 7: Descend<7>(-1, 0, 0, 0, 0, all); break;
            case 8: Descend<8>(-1, 0, 0, 0, 0, all); break;
            default: break;
        }
    }
};

// The offsets within [first, last) of the rows that pass; returns how many.
TESSERON_BIT_COUNTING_KERNEL
std::size_t FilterBlock(const RawCombinations& raw, const CompiledFilter& filter, const RunPlan& plan,
                        std::int64_t first, std::int64_t last, std::uint16_t* offsets) {
    std::size_t kept = 0;
    switch (plan.walk) {
        case RowWalk::AscendingMasks: {
            FullCombinationWalk walk{filter, plan, filter.Match(), first, last, offsets, 0};
            walk.Walk();
            kept = walk.kept;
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

// Explicit rows of distinct numbers 0..63 taken evenly over the list, as masks: the rows the
// count conditions are asked of one by one, in the order that rejects soonest.
std::vector<std::uint64_t> SpreadSample(const RawCombinations& raw, int match) {
    constexpr std::size_t kSampleSize = 2048;
    const auto rows = raw.Rows();
    std::vector<std::uint64_t> sample;
    const std::size_t step = std::max<std::size_t>(1, rows.size() / kSampleSize);
    for (std::size_t index = 0; index < rows.size(); index += step) {
        std::uint64_t mask = 0;
        bool distinct = true;
        for (int position = 0; position < match && distinct; ++position) {
            const int number = rows[index][static_cast<std::size_t>(position)];
            distinct = number >= 0 && number < kMaskNumbers && ((mask >> number) & 1) == 0;
            mask |= std::uint64_t{1} << (number & 63);
        }
        if (distinct) sample.push_back(mask);
    }
    return sample;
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
    try {
        const int match = std::clamp(input.match, 0, kMaxTicketNumbers);
        RunPlan plan = PlanRun(raw, match);
        if (plan.walk == RowWalk::ExplicitRows) plan.universe = ExplicitRowUniverse(raw, match);
        CompiledFilter filter(input, plan.universe);
        if (plan.walk == RowWalk::ExplicitRows) filter.OrderBySelectivity(SpreadSample(raw, match));
        auto survivors = FilterBlocksInParallel(rowCount, blockSize, control, [&] {
            return BlockFilter([&](std::int64_t first, std::int64_t last, std::uint16_t* offsets) {
                return FilterBlock(raw, filter, plan, first, last, offsets);
            });
        });
        if (!survivors) return std::unexpected(survivors.error());
        const std::int64_t remaining = survivors->Count();
        return FilterOutcome{true, std::move(*survivors), rowCount - remaining, remaining};
    } catch (const std::bad_alloc&) {
        return std::unexpected(FilterFailure::OutOfMemory);
    }
}

void ApplyFilterOutcome(CombinationList& list, FilterOutcome outcome) {
    const bool show = outcome.conditionApplied;
    list.ReplaceFiltered(std::move(outcome.survivors), show);
}

}  // namespace tesseron
