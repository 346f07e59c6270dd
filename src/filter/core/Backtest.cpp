/*
 * Decides, condition by condition, whether a scheme would have removed each of the newest
 * drawings, and tallies the results. RunBacktest walks the tested drawings oldest first. Each
 * drawing gets the prefix of the list before it as its history and the drawing just before it as
 * its reference. With the automatic scheme, the scheme is rebuilt from that prefix for each
 * drawing. ConditionRemoves then measures the drawing's first `match` numbers with the condition's
 * statistic and compares the value with the condition's bounds. The cancel flag is polled once per
 * drawing, and progress is reported after each one.
 */
#include "filter/core/Backtest.h"

#include "filter/core/AutomaticScheme.h"
#include "filter/core/CombinationMetrics.h"
#include "filter/core/FilterConditions.h"

#include <algorithm>

namespace tesseron {

// Looks up the condition's statistic and its bound boxes, and reads the bounds; a condition
// without a lower box gets 0. It then measures the row and reports removal when the value falls
// outside lower..upper inclusive. FixedNumbers and HistoryMatch return directly, because their
// bounds do not describe a range of the value.
bool ConditionRemoves(int condition, const FilterSettings& scheme, int from, int match, const TicketNumbers& numbers,
                      const TicketNumbers& reference, std::span<const TicketNumbers> history) {
    const FilterCondition& info = FilterConditions()[static_cast<std::size_t>(condition)];
    const int lower = info.lowerBox >= 0 ? BoundValue(scheme.bounds[static_cast<std::size_t>(info.lowerBox)]) : 0;
    const int upper = BoundValue(scheme.bounds[static_cast<std::size_t>(info.upperBox)]);
    // `match` is clamped to 0..kMaxTicketNumbers, so the views below never read past a
    // TicketNumbers. With `match` 0, every statistic sees an empty row.
    const auto count = static_cast<std::size_t>(std::clamp(match, 0, kMaxTicketNumbers));
    const Numbers row(numbers.data(), count);
    int value = 0;
    switch (info.statistic) {
        case FilterStatistic::Sum: value = Sum(row); break;
        case FilterStatistic::OddCount: value = OddCount(row); break;
        case FilterStatistic::Mod3ZeroCount: value = Mod3ZeroCount(row); break;
        case FilterStatistic::Mod3OneCount: value = Mod3OneCount(row); break;
        case FilterStatistic::Mod3TwoCount: value = Mod3TwoCount(row); break;
        case FilterStatistic::Mod5ZeroCount: value = Mod5ZeroCount(row); break;
        case FilterStatistic::ConsecutiveCount: value = ConsecutiveCount(row); break;
        case FilterStatistic::AcValue: value = AcValue(row); break;
        // The reference is cut to the same count as the row, so its positions beyond `match` take
        // no part.
        case FilterStatistic::RepeatCount: value = RepeatCount(row, Numbers(reference.data(), count)); break;
        case FilterStatistic::MinNumber: value = MinNumber(row); break;
        case FilterStatistic::MaxNumber: value = MaxNumber(row); break;
        case FilterStatistic::PrimeCount: value = PrimeCount(row); break;
        case FilterStatistic::SmallCount: value = SmallCount(row, from); break;
        case FilterStatistic::ZoneCount: value = ZoneCount(row, from, info.parameter); break;
        case FilterStatistic::Span: value = Span(row); break;
        case FilterStatistic::RowCount: value = RowCount(row, info.parameter); break;
        case FilterStatistic::ColumnCount: value = ColumnCount(row, info.parameter); break;
        // Here the two bounds are the two fixed numbers themselves, not a range.
        case FilterStatistic::FixedNumbers: return !PassesFixedNumbers(row, lower, upper);
        case FilterStatistic::HistoryMatch:
            // The row is removed as soon as any earlier drawing shares more than `upper` pairs
            // with it; an empty history removes nothing.
            return std::any_of(history.begin(), history.end(), [&](const TicketNumbers& drawing) {
                return HistoryOverlap(row, Numbers(drawing.data(), count)) > upper;
            });
    }
    // Example: Sum with bounds 100..180 keeps a row summing to 150 and removes one summing to 181.
    return value < lower || value > upper;
}

std::expected<BacktestOutcome, BacktestFailure> RunBacktest(const BacktestRequest& request,
                                                            const BacktestControl& control) {
    BacktestOutcome outcome;
    const std::size_t size = request.drawings.size();
    // Drawing 0 has no drawing before it to serve as reference, so at most size - 1 drawings are
    // testable; an empty list tests none.
    const std::size_t testable = size == 0 ? 0 : size - 1;
    // A negative `last` counts as 0. Example: 10 drawings and last 100 give tested 9, so indices
    // 1..9 are tested.
    const std::size_t tested = std::min(testable, static_cast<std::size_t>(std::max(request.last, 0)));
    outcome.drawings.reserve(tested);
    FilterSettings automaticScheme;
    const int total = static_cast<int>(tested);
    // Because tested is at most size - 1, index starts at 1 or above, so drawings[index - 1] below
    // always exists. With size 0, tested is 0 and the loop does not run.
    for (std::size_t index = size - tested; index < size; ++index) {
        if (control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed)) {
            return std::unexpected(BacktestFailure::Cancelled);
        }
        // The history holds only the drawings before this one, so a drawing is never matched
        // against itself or against later drawings.
        const std::span<const TicketNumbers> before = request.drawings.first(index);
        const FilterSettings* scheme = &request.scheme;
        if (request.automatic) {
            // Each drawing's scheme starts from empty settings, as the command that saves it does.
            automaticScheme = FilterSettings{};
            // The scheme is computed only from the drawings before `index`, so it never sees the
            // drawing it is tested against.
            AutomaticScheme(automaticScheme, before, request.from, request.match);
            scheme = &automaticScheme;
        }
        BacktestDrawing drawing{index, 0};
        for (int condition = 0; condition < kFilterConditionCount; ++condition) {
            if (!IsConditionChecked(*scheme, condition)) continue;
            // `checked` accumulates over all drawings, so with the automatic scheme a condition
            // counts as checked if any drawing's scheme had it.
            outcome.checked[static_cast<std::size_t>(condition)] = true;
            if (ConditionRemoves(condition, *scheme, request.from, request.match, request.drawings[index],
                                 request.drawings[index - 1], before)) {
                // Every checked condition is asked even after one has already removed the drawing,
                // so `removedBy` names all of them, one bit per condition.
                drawing.removedBy |= std::uint64_t{1} << condition;
                ++outcome.removed[static_cast<std::size_t>(condition)];
            }
        }
        if (drawing.Kept()) ++outcome.kept;
        outcome.drawings.push_back(drawing);
        // Progress counts drawings done out of `tested`, reported once per drawing.
        if (control.progress) control.progress(static_cast<int>(outcome.drawings.size()), total);
    }
    return outcome;
}

}  // namespace tesseron
