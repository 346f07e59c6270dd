// The combination engine at full size. items_per_second counts combinations.
//
//   BM_Enumerate/49/6       every combination of 49 picks walked and turned into its bitmask
//                           on every core, nothing else: the rate the filter cannot beat
//   BM_FilterFast/49/6      the product's filter over all 13,983,816 combinations with the
//                           automatic scheme of the Canada Lotto 6/49 history (game 18)
//   BM_FilterReference/49/6 the stage-by-stage oracle of the tests on an even sample of the
//                           same list (every 64th combination), so its rate per combination
//                           reflects the whole list and not only its low-sum beginning
//   BM_FilterFast/59/7      341,149,446 combinations of 59 picks of a 7-number game, with the
//                           automatic scheme of the Canada Lotto Max history (game 2);
//                           peak_rss_mb is the process's peak resident memory
//
// items_per_second is over wall-clock time, items_per_cpu_second over the CPU time of all
// the process's threads (on a shared machine the second is the one to compare).

#include "BenchmarkData.h"
#include "ReferenceFilter.h"
#include "combos/core/CombinationMasks.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace tesseron::bench {
namespace {

constexpr std::int32_t kCanadaLotto649 = 18;
constexpr std::int32_t kCanadaLottoMax = 2;

const FilterInput& Input(int picks, int match) {
    static const FilterInput sixOf49 = AutomaticSchemeInput(kCanadaLotto649, 49, 6);
    static const FilterInput sevenOf59 = AutomaticSchemeInput(kCanadaLottoMax, 59, 7);
    return picks == 49 && match == 6 ? sixOf49 : sevenOf59;
}

// The CPU time of every thread of the process: the machine is shared, and under other load
// the wall-clock rates of a long run and a short one are not comparable, their CPU work is.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// items_per_cpu_second: combinations per second of CPU time summed over all threads.
class CpuRate {
public:
    CpuRate() : start_(ProcessCpuSeconds()) {}
    void Report(benchmark::State& state, std::int64_t items) const {
        state.counters["items_per_cpu_second"] = static_cast<double>(items) / (ProcessCpuSeconds() - start_);
    }

private:
    double start_;
};

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_Enumerate(benchmark::State& state) {
    const int picks = static_cast<int>(state.range(0));
    const int match = static_cast<int>(state.range(1));
    const RawCombinations raw = AllPicks(picks, match);
    std::vector<std::uint64_t> bits;
    for (std::int16_t number : raw.Picked()) bits.push_back(std::uint64_t{1} << number);
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const std::uint64_t count = static_cast<std::uint64_t>(raw.Count());
    const CpuRate cpu;
    for (auto _ : state) {
        std::vector<std::uint64_t> folded(threads, 0);
        {
            std::vector<std::jthread> workers;
            for (unsigned t = 0; t < threads; ++t) {
                workers.emplace_back([&, t] {
                    const std::uint64_t first = count * t / threads;
                    const std::uint64_t last = count * (t + 1) / threads;
                    std::uint64_t fold = 0;
                    VisitCombinationMasks(bits, match, first, last - first, [&](std::uint64_t mask) { fold += mask; });
                    folded[t] = fold;
                });
            }
        }
        benchmark::DoNotOptimize(folded.data());
    }
    cpu.Report(state, state.iterations() * raw.Count());
    state.SetItemsProcessed(state.iterations() * raw.Count());
}

void BM_FilterFast(benchmark::State& state) {
    const int picks = static_cast<int>(state.range(0));
    const int match = static_cast<int>(state.range(1));
    const RawCombinations raw = AllPicks(picks, match);
    const FilterInput& input = Input(picks, match);
    std::int64_t kept = 0;
    const CpuRate cpu;
    for (auto _ : state) {
        auto outcome = RunFilter(raw, input);
        if (!outcome) {
            state.SkipWithError("the filter failed");
            return;
        }
        kept = outcome->remaining;
        benchmark::DoNotOptimize(outcome->survivors);
    }
    cpu.Report(state, state.iterations() * raw.Count());
    state.SetItemsProcessed(state.iterations() * raw.Count());
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}

void BM_FilterReference(benchmark::State& state) {
    const int picks = static_cast<int>(state.range(0));
    const int match = static_cast<int>(state.range(1));
    constexpr std::int64_t kStride = 64;
    const RawCombinations raw = AllPicks(picks, match);
    std::vector<TicketNumbers> sample;
    raw.VisitRange(0, raw.Count(), [&](std::int64_t index, const TicketNumbers& numbers) {
        if (index % kStride == 0) sample.push_back(numbers);
    });
    const FilterInput& input = Input(picks, match);
    std::size_t kept = 0;
    const CpuRate cpu;
    for (auto _ : state) {
        const auto result = oracle::ReferenceFilter(sample, input);
        kept = result.kept.size();
        benchmark::DoNotOptimize(result.kept.data());
    }
    cpu.Report(state, state.iterations() * static_cast<std::int64_t>(sample.size()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sample.size()));
    state.counters["sample"] = static_cast<double>(sample.size());
    state.counters["kept"] = static_cast<double>(kept);
}

BENCHMARK(BM_Enumerate)->Args({49, 6})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterFast)->Args({49, 6})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterReference)->Args({49, 6})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterFast)->Args({59, 7})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace tesseron::bench

BENCHMARK_MAIN();
