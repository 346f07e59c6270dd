// The back-test and the coverage count at full size.
//
//   BM_Coverage/49/6/1000          1,000 random tickets over all 13,983,816 drawings of 6/49;
//                                  items are drawing-ticket pairs
//   BM_CoverageReference/49/6/1000 the plain loop over every drawing-ticket pair, same tickets
//                                  and items
//   BM_Backtest/1000               the automatic scheme over the newest 1,000 drawings of the
//                                  shipped Canada Lotto 6/49 history (game 18), each drawing's
//                                  scheme computed from the drawings before it

#include "BenchmarkData.h"
#include "combos/core/CombinationCount.h"
#include "combos/core/TicketCoverage.h"
#include "filter/core/Backtest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

namespace tesseron::bench {
namespace {

// The fixed seed gives every run, and both coverage benchmarks, the same tickets.
std::vector<NumberMask> RandomTickets(int from, int match, int count) {
    std::mt19937 random(1000);
    std::vector<NumberMask> tickets;
    for (int t = 0; t < count; ++t) {
        NumberMask ticket = 0;
        while (std::popcount(ticket) < match) ticket |= NumberMask{1} << (1 + random() % static_cast<unsigned>(from));
        tickets.push_back(ticket);
    }
    return tickets;
}

// The union of every ticket's numbers: the pool that CountCoverage and the plain loop both count
// drawings against.
NumberMask Union(const std::vector<NumberMask>& tickets) {
    NumberMask pool = 0;
    for (NumberMask ticket : tickets) pool |= ticket;
    return pool;
}

void BM_Coverage(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const int match = static_cast<int>(state.range(1));
    const auto tickets = RandomTickets(from, match, static_cast<int>(state.range(2)));
    for (auto _ : state) {
        auto table = CountCoverage({from, match, tickets, Union(tickets)});
        benchmark::DoNotOptimize(table);
    }
    // Items are drawing-ticket pairs: for 6/49 with 1,000 tickets, 13,983,816 × 1,000 per
    // iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(BinomialCoefficient(from, match)) *
                            static_cast<std::int64_t>(tickets.size()));
}

void BM_CoverageReference(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    const int match = static_cast<int>(state.range(1));
    const auto tickets = RandomTickets(from, match, static_cast<int>(state.range(2)));
    const NumberMask pool = Union(tickets);
    const auto total = static_cast<std::int64_t>(BinomialCoefficient(from, match));
    for (auto _ : state) {
        // A (match+1)×(match+1) table: its row is how many of the drawing's numbers are in the
        // pool, and its column is the best hit count of any one ticket.
        std::vector<std::int64_t> counts(static_cast<std::size_t>((match + 1) * (match + 1)), 0);
        // Every drawing as a mask over bits 1..from, in increasing order.
        NumberMask walk = (NumberMask{1} << match) - 1;
        for (std::int64_t rank = 0; rank < total; ++rank) {
            const NumberMask drawing = walk << 1;
            int best = 0;
            for (NumberMask ticket : tickets) best = std::max(best, std::popcount(drawing & ticket));
            // For 6/49, a drawing with all 6 numbers in the pool and a best ticket hit of 3 lands
            // in cell 6×7+3 = 45.
            ++counts[static_cast<std::size_t>(std::popcount(drawing & pool) * (match + 1) + best)];
            // These steps step to the next larger mask with the same bit count. For 0111, lowest
            // is 1, rippled is 1000, the xor 1111 shifted right by 2 is 11, and the result is
            // 1011.
            const NumberMask lowest = walk & (~walk + 1);
            const NumberMask rippled = walk + lowest;
            walk = rippled | (((walk ^ rippled) >> 2) / lowest);
        }
        benchmark::DoNotOptimize(counts);
    }
    state.SetItemsProcessed(state.iterations() * total * static_cast<std::int64_t>(tickets.size()));
}

void BM_Backtest(benchmark::State& state) {
    // Held in a static, so the database is read once across all runs of this benchmark.
    static const std::vector<TicketNumbers> drawings = ShippedDrawingsOldestFirst(18, 6);
    BacktestRequest request;
    request.drawings = drawings;
    request.automatic = true;
    // The number of newest drawings back-tested; each drawing is one item.
    request.last = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto outcome = RunBacktest(request);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations() * request.last);
}

BENCHMARK(BM_Coverage)->Args({49, 6, 1000})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoverageReference)->Args({49, 6, 1000})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Backtest)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tesseron::bench
