// Making a wheel: a greedy cover (or the given start, completed), pruned, then the descent
// until the budget is spent or the stop flag is set. Only covers that passed the exact check
// are kept, and the whole tickets are checked once more before they are handed back.

#include "wheels/core/WheelMaker.h"

#include "wheels/core/CoverageState.h"
#include "wheels/core/Descent.h"
#include "wheels/core/GreedyCover.h"
#include "wheels/core/ProgressPace.h"
#include "wheels/core/WheelPoints.h"

#include <algorithm>

namespace tesseron {

namespace {
// A fixed seed: the search is bounded by time, so runs differ anyway, and tests that stop
// at once see the same greedy cover every time.
constexpr std::uint64_t kWheelSearchSeed = 0x5eed'2026'0022ULL;
}  // namespace

std::expected<MadeWheel, WheelJobError> MakeWheel(const WheelJob& job, const std::atomic<bool>& stop,
                                                  const WheelSearchProgress& progress) {
    using namespace wheels;
    if (auto refused = CheckWheelJob(job); !refused) return std::unexpected(refused.error());
    const auto started = Clock::now();
    ProgressPace pace(progress, started);
    const WheelPoints points = MapWheelPoints(job.numbers, job.keys, job.ticketSize, job.drawnAmong, job.guaranteed);
    MadeWheel made;

    if (points.keysAlone) {
        // Every drawn set holds the guaranteed numbers among the keys: one ticket will do.
        Block block(static_cast<std::size_t>(points.design.k));
        for (int i = 0; i < points.design.k; ++i) block[static_cast<std::size_t>(i)] = i;
        auto tickets = CheckedWholeTickets(job.numbers, points.Tickets({block}), job.drawnAmong, job.guaranteed);
        if (!tickets) return std::unexpected(tickets.error());
        made.tickets = std::move(*tickets);
        pace.Improved(made.tickets.size());
        made.stopped = stop.load();
        return made;
    }

    const DesignParameters& parameters = points.design;
    // Holds the shared index of the parameters for the whole search, so the descent's fresh
    // states do not rebuild it.
    const CoverageState keepIndex(parameters);
    Random random(kWheelSearchSeed);
    Design start;
    if (!job.start.empty()) {
        if (auto blocks = points.Blocks(job.start)) {
            start = std::move(*blocks);
            made.fromStart = true;
        }
    }
    SearchBounds bounds;
    bounds.deadline = started + job.budget;
    bounds.stop = &stop;
    bounds.beat = [&pace] { pace.Beat(); };
    bounds.enough = static_cast<std::size_t>(LeastBlocks(parameters));
    Design best = PruneRedundant(parameters, GreedyCover(parameters, start, random, &bounds), 0, &bounds);
    if (!VerifyDesign(parameters, best)) {
        return std::unexpected(
            WheelJobError{WheelJobProblem::kTooLarge, "The first cover failed its check, so no wheel is given."});
    }
    pace.Improved(best.size());

    DescendFrom(parameters, best, bounds, random, 1.0, LocalSearch::kTabu,
                [&pace](const Design& smaller) { pace.Improved(smaller.size()); });

    auto tickets = CheckedWholeTickets(job.numbers, points.Tickets(best), job.drawnAmong, job.guaranteed);
    if (!tickets) return std::unexpected(tickets.error());
    made.tickets = std::move(*tickets);
    std::sort(made.tickets.begin(), made.tickets.end());
    made.stopped = stop.load();
    return made;
}

}  // namespace tesseron
