/*
 * Builds random filter scenarios for the equivalence tests from one mt19937, so a seed replays the
 * same lists. MakeScenario draws a raw list (explicit rows, sometimes spoiled, or a full
 * combination of random picks), a reference drawing, a history and settings, then materialises the
 * rows. Bounds are centred on the oracle's statistics of one list row, the anchor, so runs tend to
 * keep some rows and remove others. Bound texts are sometimes garbled to exercise parsing.
 * TypicalScheme gives a base scheme with every condition but FixedNumbers checked; the engine
 * tests use it too.
 */
#include "FilterScenario.h"

#include "ReferenceFilter.h"

#include "filter/core/FilterConditions.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace tesseron::testing {

namespace {
// Both ends are inclusive: Uniform(random, 1, 3) can return 1, 2 or 3.
int Uniform(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
bool Chance(std::mt19937& random, double probability) { return std::bernoulli_distribution(probability)(random); }

std::int16_t OddNumber(std::mt19937& random, int from) {
    static const std::int16_t odd[] = {0, 0, 0, -1, -7, 61, 62, 63, 64, 65, 99, 150, 1000};
    // Half the time the value comes from the fixed table; otherwise it is an ordinary number in
    // 1..from.
    if (Chance(random, 0.5)) return odd[Uniform(random, 0, static_cast<int>(std::size(odd)) - 1)];
    return static_cast<std::int16_t>(Uniform(random, 1, from));
}

// Distinct ascending numbers of the pool, sometimes spoiled the way hand-made rows are.
TicketNumbers RandomRow(std::mt19937& random, int from, int count, double oddness) {
    std::vector<std::int16_t> pool(static_cast<std::size_t>(from));
    std::iota(pool.begin(), pool.end(), std::int16_t{1});
    std::shuffle(pool.begin(), pool.end(), random);
    // The count is capped at `from`, so a 12-number pool never yields more than 12 numbers.
    std::vector<std::int16_t> numbers(pool.begin(), pool.begin() + std::min(count, from));
    std::sort(numbers.begin(), numbers.end());
    if (Chance(random, oddness)) {
        switch (Uniform(random, 0, 4)) {
            case 0:  // a number typed twice
                if (numbers.size() >= 2)
                    numbers[static_cast<std::size_t>(Uniform(random, 1, static_cast<int>(numbers.size()) - 1))] =
                        numbers[0];
                std::sort(numbers.begin(), numbers.end());
                break;
            case 1:  // a number above the pool or below 1
                numbers[static_cast<std::size_t>(Uniform(random, 0, static_cast<int>(numbers.size()) - 1))] =
                    OddNumber(random, from);
                std::sort(numbers.begin(), numbers.end());
                break;
            case 2:  // a short row: the rest stays 0
                // Keeps a prefix of 0 up to all numbers; the positions cut off stay 0 in the
                // returned row.
                numbers.resize(static_cast<std::size_t>(Uniform(random, 0, static_cast<int>(numbers.size()))));
                break;
            case 3:  // out of order
                std::shuffle(numbers.begin(), numbers.end(), random);
                break;
            default:  // anything at all
                for (auto& number : numbers) number = OddNumber(random, from);
                break;
        }
    }
    TicketNumbers row{};
    // Numbers beyond the ticket's capacity are dropped, and unused positions stay 0 from the
    // zeroed row.
    for (std::size_t k = 0; k < numbers.size() && k < row.size(); ++k) row[k] = numbers[k];
    return row;
}

std::string BoundText(std::mt19937& random, int value) {
    // Seventeen draws of twenty give the plain number. The other three give the empty, fractional
    // or padded texts the bound parser must read.
    switch (Uniform(random, 0, 19)) {
        case 0: return Chance(random, 0.5) ? "" : "x";  // reads 0
        case 1: return std::to_string(value) + ".5";    // halves to even
        case 2: return " " + std::to_string(value) + "abc";
        default: return std::to_string(value);
    }
}

// A plausible range for condition `condition` with `match` numbers out of `from`.
std::pair<int, int> TypicalRange(int condition, int from, int match) {
    const FilterCondition& info = FilterConditions()[static_cast<std::size_t>(condition)];
    switch (info.statistic) {
        // For example, 6 of 40 gives a sum range of 60..180. The range only sizes how far bounds
        // may stray from the anchor's value.
        case FilterStatistic::Sum: return {match * from / 4, match * from * 3 / 4};
        case FilterStatistic::AcValue: return {0, match * (match - 1) / 2};
        case FilterStatistic::MinNumber:
        case FilterStatistic::MaxNumber:
        case FilterStatistic::FixedNumbers:
        case FilterStatistic::Span: return {0, from};
        case FilterStatistic::HistoryMatch: return {-1, match};
        default: return {0, match};
    }
}
}  // namespace

std::vector<TicketNumbers> Materialise(const RawCombinations& raw) {
    std::vector<TicketNumbers> rows;
    // Row order matches the raw list, so oracle indexes line up with engine indexes.
    raw.VisitRange(0, raw.Count(), [&](std::int64_t, const TicketNumbers& numbers) { rows.push_back(numbers); });
    return rows;
}

FilterSettings TypicalScheme(int from, int match) {
    FilterSettings settings;
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        settings.checks[static_cast<std::size_t>(condition)] =
            condition == kFixedNumbersCondition ? kUnchecked : kChecked;
    }
    const auto set = [&](int condition, int lower, int upper) {
        const FilterCondition& info = FilterConditions()[static_cast<std::size_t>(condition)];
        if (info.lowerBox >= 0) settings.bounds[static_cast<std::size_t>(info.lowerBox)] = std::to_string(lower);
        settings.bounds[static_cast<std::size_t>(info.upperBox)] = std::to_string(upper);
    };
    // For 6 of 49 the mean is 6 * 50 / 2 = 150, so the sum box becomes 120..180.
    const int mean = match * (from + 1) / 2;
    set(0, mean - 30, mean + 30);
    // Every other condition first gets 0..match; the lines after override specific conditions.
    for (int condition = 1; condition < kFilterConditionCount; ++condition) set(condition, 0, match);
    set(1, 1, match - 1);
    set(6, 0, 1);
    set(7, match - 1, match * (match - 1) / 2);
    set(8, 0, 2);
    set(9, 1, from / 4);
    set(10, from * 3 / 4, from);
    set(16, from / 2, from - 1);
    set(kHistoryMatchCondition, 0, match - 2);
    for (int condition = 18; condition <= 33; ++condition) set(condition, 0, 2);
    set(34, 1, 3);
    return settings;
}

FilterScenario MakeScenario(std::mt19937& random, ListKind kind) {
    FilterScenario scenario;
    // The pool size is 12..60. Explicit lists allow 1..8 numbers to cover short and long tickets;
    // full combinations use 4..7.
    const int from = Uniform(random, 12, 60);
    const int match = kind == ListKind::ExplicitRows ? Uniform(random, 1, 8) : Uniform(random, 4, 7);
    scenario.input.from = from;
    scenario.input.match = match;

    if (kind == ListKind::ExplicitRows) {
        std::vector<TicketNumbers> rows;
        const int count = Uniform(random, 0, 3000);
        // Thirty percent of lists are unspoiled, and the rest spoil rows with probability 0.1 or
        // 0.8.
        const double oddness = Chance(random, 0.3) ? 0.0 : Chance(random, 0.5) ? 0.1 : 0.8;
        // One list in five uses a row length unrelated to match, so rows are short or long for the
        // game.
        const int rowLength = Chance(random, 0.2) ? Uniform(random, 1, 7) : std::min(match, 7);
        for (int r = 0; r < count; ++r) rows.push_back(RandomRow(random, from, rowLength, oddness));
        scenario.raw = RawCombinations::ExplicitRows(std::move(rows));
    } else {
        // For FullWithOtherMatch, the list's own row length is drawn apart from input.match, so
        // the engine must measure rows with a different match.
        const int listMatch = kind == ListKind::FullWithOtherMatch ? Uniform(random, 4, 7) : match;
        // Picks stay within listMatch + 8, which keeps a full list at most C(15, 7) = 6435 rows
        // for the oracle.
        const int picks = Uniform(random, listMatch, std::min(from, listMatch + 8));
        std::vector<std::int16_t> pool(static_cast<std::size_t>(from));
        std::iota(pool.begin(), pool.end(), std::int16_t{1});
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<std::int16_t> picked(pool.begin(), pool.begin() + picks);
        std::sort(picked.begin(), picked.end());
        scenario.raw = RawCombinations::FullCombination(std::move(picked), listMatch);
    }

    // The drawing panel: a drawing, sometimes with empty boxes, repeats or odd numbers.
    scenario.input.reference = RandomRow(random, from, std::min(match, 8), 0.3);
    // One panel in ten is all zeros.
    if (Chance(random, 0.1)) scenario.input.reference = TicketNumbers{};

    // One scenario in ten has no history at all.
    const int drawings = Chance(random, 0.1) ? 0 : Uniform(random, 1, 60);
    for (int d = 0; d < drawings; ++d) {
        scenario.input.history.push_back(RandomRow(random, from, std::min(match, 8), 0.15));
    }
    scenario.materialised = Materialise(scenario.raw);

    // Bounds are drawn around the statistics of one row of the list, so that runs keep some
    // rows and remove others instead of removing everything.
    const bool typical = Chance(random, 0.3);
    FilterSettings& settings = scenario.input.settings;
    if (typical) settings = TypicalScheme(from, match);
    const double checkedShare = Chance(random, 0.5) ? 0.1 : 0.3;
    const int m = std::clamp(match, 0, 8);
    // An empty list falls back to an all-zero anchor.
    const oracle::Positions anchor =
        oracle::FromNumbers(scenario.materialised.empty()
                                ? TicketNumbers{}
                                : scenario.materialised[static_cast<std::size_t>(
                                      Uniform(random, 0, static_cast<int>(scenario.materialised.size()) - 1))],
                            m);
    const oracle::Positions reference = oracle::FromNumbers(scenario.input.reference, m);
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        const FilterCondition& info = FilterConditions()[static_cast<std::size_t>(condition)];
        // Under the typical scheme, four conditions in five keep its check and bounds untouched.
        if (typical && !Chance(random, 0.2)) continue;
        settings.checks[static_cast<std::size_t>(condition)] =
            Chance(random, checkedShare) ? kChecked : (Chance(random, 0.05) ? std::int16_t{2} : kUnchecked);
        int lower = 0;
        int upper = 0;
        if (info.statistic == FilterStatistic::FixedNumbers) {
            // The lower box is either 0 or one of the anchor's numbers n[1..m]. The upper box is
            // 0, an arbitrary -2..70, or anchor.n[1].
            lower = Chance(random, 0.5) ? 0 : anchor.n[static_cast<std::size_t>(Uniform(random, 1, std::max(m, 1)))];
            upper = Chance(random, 0.5) ? 0 : (Chance(random, 0.1) ? Uniform(random, -2, 70) : anchor.n[1]);
        } else if (info.statistic == FilterStatistic::HistoryMatch) {
            int greatest = 0;
            for (const TicketNumbers& drawing : scenario.input.history) {
                greatest = std::max(greatest, oracle::HistoryOverlap(anchor, oracle::FromNumbers(drawing, m)));
            }
            // Upper ranges from the greatest overlap + 1 down to greatest - 2, so the anchor
            // sometimes passes and sometimes fails. The lower bound stays 0.
            upper = greatest - Uniform(random, -1, 2);
        } else {
            const int value = oracle::StatisticOf(condition, anchor, scenario.input, reference);
            const auto [low, high] = TypicalRange(condition, from, match);
            // For example, a sum range of 60..180 gives a spread of 20, so each bound lies up to
            // 20 from the anchor's value.
            const int spread = std::max(1, (high - low) / 6);
            lower = value - Uniform(random, 0, spread);
            // One time in twenty the band is inverted (upper = lower - 1), so the condition can
            // keep no row.
            upper = Chance(random, 0.05) ? lower - 1 : value + Uniform(random, 0, spread);
        }
        // Garbled texts may shift the bounds away from the anchor's value, so the anchor is not
        // guaranteed to survive.
        if (info.lowerBox >= 0) settings.bounds[static_cast<std::size_t>(info.lowerBox)] = BoundText(random, lower);
        settings.bounds[static_cast<std::size_t>(info.upperBox)] = BoundText(random, upper);
    }
    return scenario;
}
}  // namespace tesseron::testing
