/*
 * Turns the checked conditions of a filter into precomputed tables, so that most rows can be
 * judged from a 64-bit set of their numbers. The constructor walks the conditions in stage order
 * and keeps every one in byDefinition_ for the slow path. It also gives each a fast form: a single
 * bound (sum, min, max, span, consecutive, AC), a count lane whose mask holds the numbers it
 * counts, the fixed-number mask, or a history checker. PrepareLanes then packs the count lanes
 * into byte lanes with thresholds; OrderBySelectivity reorders the lanes and rebuilds those
 * tables. PassesRow uses the set path for rows of distinct numbers 0..63 and the definitions
 * otherwise.
 */
#include "filter/core/CompiledFilter.h"

#include "filter/core/BitCountingKernel.h"
#include "filter/core/CombinationMetrics.h"
#include "filter/core/FilterConditions.h"

#include <algorithm>
#include <cstdlib>

namespace tesseron {

namespace {
// Masks cover the numbers 0..63, one bit each.
constexpr int kMaskNumbers = 64;

// The numbers 0..63 that a count statistic counts: a row's value is then the popcount of
// its mask within this set.
template <typename CountOfOne>
std::uint64_t CountedNumbers(CountOfOne countOfOne) {
    std::uint64_t mask = 0;
    for (int number = 0; number < kMaskNumbers; ++number) {
        const std::int16_t single[1] = {static_cast<std::int16_t>(number)};
        // Each number is measured alone as a one-element row, so any counting statistic becomes a
        // membership test. For example, OddCount sets bits 1, 3, 5 and so on.
        if (countOfOne(Numbers(single)) == 1) mask |= std::uint64_t{1} << number;
    }
    return mask;
}
}  // namespace

CompiledFilter::CompiledFilter(const FilterInput& input, std::uint64_t rowUniverse)
    : match_(std::clamp(input.match, 0, kMaxTicketNumbers)), from_(input.from), reference_(input.reference) {
    const FilterSettings& settings = input.settings;
    const auto& conditions = FilterConditions();
    for (int condition : FilterStageOrder()) {
        if (!IsConditionChecked(settings, condition)) continue;
        const FilterCondition& info = conditions[static_cast<std::size_t>(condition)];
        const int lower = info.lowerBox >= 0 ? BoundValue(settings.bounds[static_cast<std::size_t>(info.lowerBox)]) : 0;
        const int upper = BoundValue(settings.bounds[static_cast<std::size_t>(info.upperBox)]);
        // Every checked condition is kept here, in stage order, for PassesByDefinition, whatever
        // fast form it also gets below.
        byDefinition_.push_back(DefinitionCondition{condition, lower, upper});
        const Bound bound{true, lower, upper};
        const int from = from_;
        const int parameter = info.parameter;
        switch (info.statistic) {
            case FilterStatistic::Sum:
                sum_ = bound;
                for (int plane = 0; plane < 6; ++plane) {
                    // Plane p holds the numbers whose bit p is set, so a sum equals the total over
                    // p of 2^p times the row's popcount within plane p. Six planes cover every
                    // number up to 63.
                    sumPlanes_[plane] = CountedNumbers([&](Numbers n) { return (n[0] >> plane) & 1; });
                }
                break;
            case FilterStatistic::OddCount: counts_.push_back({CountedNumbers(OddCount), lower, upper}); break;
            case FilterStatistic::Mod3ZeroCount:
                counts_.push_back({CountedNumbers(Mod3ZeroCount), lower, upper});
                break;
            case FilterStatistic::Mod3OneCount: counts_.push_back({CountedNumbers(Mod3OneCount), lower, upper}); break;
            case FilterStatistic::Mod3TwoCount: counts_.push_back({CountedNumbers(Mod3TwoCount), lower, upper}); break;
            case FilterStatistic::Mod5ZeroCount:
                counts_.push_back({CountedNumbers(Mod5ZeroCount), lower, upper});
                break;
            case FilterStatistic::PrimeCount: counts_.push_back({CountedNumbers(PrimeCount), lower, upper}); break;
            case FilterStatistic::SmallCount:
                // `from` and `parameter` are captured by reference but used only while
                // CountedNumbers runs here.
                counts_.push_back({CountedNumbers([&](Numbers n) { return SmallCount(n, from); }), lower, upper});
                break;
            case FilterStatistic::ZoneCount:
                counts_.push_back(
                    {CountedNumbers([&](Numbers n) { return ZoneCount(n, from, parameter); }), lower, upper});
                break;
            case FilterStatistic::RowCount:
                counts_.push_back({CountedNumbers([&](Numbers n) { return RowCount(n, parameter); }), lower, upper});
                break;
            case FilterStatistic::ColumnCount:
                counts_.push_back({CountedNumbers([&](Numbers n) { return ColumnCount(n, parameter); }), lower, upper});
                break;
            case FilterStatistic::RepeatCount: {
                // A row number counts when exactly one of R_1 .. R_m equals it.
                std::uint64_t once = 0;
                const Numbers reference(reference_.data(), static_cast<std::size_t>(match_));
                for (std::int16_t number : reference) {
                    // A number repeated among R_1..R_m counts for no row number, which matches
                    // RepeatCount's exactly-once rule. Reference numbers outside 0..63 cannot be
                    // in a mask and are skipped.
                    if (number >= 0 && number < kMaskNumbers &&
                        std::count(reference.begin(), reference.end(), number) == 1) {
                        once |= std::uint64_t{1} << number;
                    }
                }
                counts_.push_back({once, lower, upper});
                break;
            }
            case FilterStatistic::ConsecutiveCount:
                consecutive_ = bound;
                // These four statistics depend on positions, not on the set, so PassesRow reads
                // them from the row itself.
                positionalChecked_ = true;
                break;
            case FilterStatistic::MinNumber:
                minimum_ = bound;
                positionalChecked_ = true;
                break;
            case FilterStatistic::MaxNumber:
                maximum_ = bound;
                positionalChecked_ = true;
                break;
            case FilterStatistic::Span:
                span_ = bound;
                positionalChecked_ = true;
                break;
            case FilterStatistic::AcValue: ac_ = bound; break;
            case FilterStatistic::FixedNumbers:
                fixedChecked_ = true;
                // For FixedNumbers, the two boxes hold the fixed numbers themselves, not a range.
                for (int fixed : {lower, upper}) {
                    if (fixed == 0) continue;  // no fixed number
                    if (fixed < 0 || fixed >= kMaskNumbers) {
                        fixedImpossible_ = true;  // no mask row can hold it
                    } else {
                        fixedRequired_ |= std::uint64_t{1} << fixed;
                    }
                }
                break;
            // The history checker is built once per filter from the input's drawings, with `upper`
            // as its overlap limit.
            case FilterStatistic::HistoryMatch: history_.emplace(input.history, match_, upper, rowUniverse); break;
        }
    }
    PrepareLanes();
}

TESSERON_BIT_COUNTING_KERNEL
void CompiledFilter::PrepareLanes() {
    // Rounded up: 9 lanes take 2 words.
    countWords_ = static_cast<int>((counts_.size() + 7) / 8);
    // The tables are cleared because OrderBySelectivity calls this again after reordering the
    // lanes, and the bits are OR-ed in below.
    memberBytes_ = {};
    aboveUpper_ = {};
    aboveUpperLessOne_ = {};
    reachStay_ = {};
    reachRise_ = {};
    const auto threshold = [](int bound) {
        // The addend that sets a lane's top bit when its count exceeds `bound`.
        return static_cast<std::uint64_t>(127 - std::clamp(bound, -1, 126));
    };
    for (std::size_t lane = 0; lane < counts_.size(); ++lane) {
        const CountBound& count = counts_[lane];
        const std::size_t word = lane / 8;
        const unsigned shift = static_cast<unsigned>(lane % 8) * 8;
        for (int number = 0; number < kMaskNumbers; ++number) {
            if ((count.mask >> number) & 1)
                memberBytes_[static_cast<std::size_t>(number)][word] |= std::uint64_t{1} << shift;
        }
        aboveUpper_.above[word] |= threshold(count.upper) << shift;
        // With upper - 1, the top bit marks a count that is at or above `upper`.
        aboveUpperLessOne_.above[word] |= threshold(count.upper - 1) << shift;
        for (int toCome = 0; toCome <= kMaxTicketNumbers; ++toCome) {
            // For each number of positions still to come, reachStay marks count + toCome > lower
            // and reachRise marks count + toCome >= lower. Example: lower 2 and toCome 1 make
            // reachRise mark any count of 1 or more.
            reachStay_[static_cast<std::size_t>(toCome)].above[word] |= threshold(count.lower - toCome) << shift;
            reachRise_[static_cast<std::size_t>(toCome)].above[word] |= threshold(count.lower - toCome - 1) << shift;
        }
    }
    // Unused lanes of the last word compare as always within bounds: count 0 > -1.
    for (std::size_t lane = counts_.size(); lane < static_cast<std::size_t>(countWords_) * 8; ++lane) {
        const std::size_t word = lane / 8;
        const unsigned shift = static_cast<unsigned>(lane % 8) * 8;
        for (int toCome = 0; toCome <= kMaxTicketNumbers; ++toCome) {
            reachStay_[static_cast<std::size_t>(toCome)].above[word] |= threshold(-1) << shift;
            reachRise_[static_cast<std::size_t>(toCome)].above[word] |= threshold(-1) << shift;
        }
    }
    // For every subset of a word's eight lanes, given as a byte pattern, stores the union of those
    // lanes' masks and the union of their complements. Example: pattern 0b101 combines lanes 0 and
    // 2. Lanes past the last count add nothing.
    for (int word = 0; word < countWords_; ++word) {
        for (unsigned pattern = 0; pattern < 256; ++pattern) {
            std::uint64_t counted = 0, uncounted = 0;
            for (unsigned bit = 0; bit < 8; ++bit) {
                const std::size_t lane = static_cast<std::size_t>(word) * 8 + bit;
                if ((pattern >> bit & 1) == 0 || lane >= counts_.size()) continue;
                counted |= counts_[lane].mask;
                uncounted |= ~counts_[lane].mask;
            }
            unionOfCounted_[static_cast<std::size_t>(word)][pattern] = counted;
            unionOfUncounted_[static_cast<std::size_t>(word)][pattern] = uncounted;
        }
    }
}

// Builds the row's number mask while checking that the first `match` numbers are distinct and
// within 0..63. Any failure, or fewer than two positions, sends the row to the definitions
// instead.
bool CompiledFilter::PassesRow(const TicketNumbers& row) const {
    std::uint64_t mask = 0;
    bool distinct = match_ >= 2;  // the mask AC value needs at least one positive difference
    for (int position = 0; position < match_ && distinct; ++position) {
        const int number = row[static_cast<std::size_t>(position)];
        if (number < 0 || number >= kMaskNumbers || ((mask >> number) & 1) != 0) distinct = false;
        // `number & 63` keeps the shift in range even for a number that has just failed the check;
        // in that case the mask is not used.
        mask |= std::uint64_t{1} << (number & 63);
    }
    const std::span<const std::int16_t> numbers(row.data(), static_cast<std::size_t>(match_));
    if (!distinct) return PassesByDefinition(numbers);
    // Positions may still be out of order (a short row ends in 0): read them, not the mask.
    if (positionalChecked_ && !PassesPositional(MinNumber(numbers), MaxNumber(numbers), ConsecutiveCount(numbers))) {
        return false;
    }
    return PassesSetConditions(mask);
}

// Counts how many sample masks each count lane rejects, then puts the lanes that reject most
// first. stable_sort keeps the constructor's order among equal counts. The lane tables depend on
// this order, so they are rebuilt afterwards.
void CompiledFilter::OrderBySelectivity(std::span<const std::uint64_t> sample) {
    std::vector<std::pair<std::size_t, CountBound>> rejections;
    for (const CountBound& count : counts_) {
        std::size_t rejected = 0;
        for (std::uint64_t mask : sample)
            rejected += !Within(std::popcount(mask & count.mask), count.lower, count.upper);
        rejections.emplace_back(rejected, count);
    }
    std::stable_sort(rejections.begin(), rejections.end(),
                     [](const auto& left, const auto& right) { return left.first > right.first; });
    for (std::size_t i = 0; i < counts_.size(); ++i) counts_[i] = rejections[i].second;
    PrepareLanes();
}

// The fallback for rows the masks cannot represent: recomputes every checked condition from its
// definition, in stage order, and stops at the first failure.
bool CompiledFilter::PassesByDefinition(std::span<const std::int16_t> numbers) const {
    const auto& conditions = FilterConditions();
    const Numbers reference(reference_.data(), static_cast<std::size_t>(match_));
    for (const DefinitionCondition& checked : byDefinition_) {
        const FilterCondition& info = conditions[static_cast<std::size_t>(checked.condition)];
        int value = 0;
        switch (info.statistic) {
            case FilterStatistic::Sum: value = Sum(numbers); break;
            case FilterStatistic::OddCount: value = OddCount(numbers); break;
            case FilterStatistic::Mod3ZeroCount: value = Mod3ZeroCount(numbers); break;
            case FilterStatistic::Mod3OneCount: value = Mod3OneCount(numbers); break;
            case FilterStatistic::Mod3TwoCount: value = Mod3TwoCount(numbers); break;
            case FilterStatistic::Mod5ZeroCount: value = Mod5ZeroCount(numbers); break;
            case FilterStatistic::ConsecutiveCount: value = ConsecutiveCount(numbers); break;
            case FilterStatistic::AcValue: value = AcValue(numbers); break;
            case FilterStatistic::RepeatCount: value = RepeatCount(numbers, reference); break;
            case FilterStatistic::MinNumber: value = MinNumber(numbers); break;
            case FilterStatistic::MaxNumber: value = MaxNumber(numbers); break;
            case FilterStatistic::PrimeCount: value = PrimeCount(numbers); break;
            case FilterStatistic::SmallCount: value = SmallCount(numbers, from_); break;
            case FilterStatistic::ZoneCount: value = ZoneCount(numbers, from_, info.parameter); break;
            case FilterStatistic::Span: value = Span(numbers); break;
            case FilterStatistic::RowCount: value = RowCount(numbers, info.parameter); break;
            case FilterStatistic::ColumnCount: value = ColumnCount(numbers, info.parameter); break;
            // FixedNumbers and HistoryMatch decide on their own and skip the range test below.
            case FilterStatistic::FixedNumbers:
                if (!PassesFixedNumbers(numbers, checked.lower, checked.upper)) return false;
                continue;
            case FilterStatistic::HistoryMatch:
                // history_ is always set here, because the constructor emplaces it whenever
                // HistoryMatch is checked.
                if (history_->Exceeds(numbers)) return false;
                continue;
        }
        if (!Within(value, checked.lower, checked.upper)) return false;
    }
    return true;
}

}  // namespace tesseron
