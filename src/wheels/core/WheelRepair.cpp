// Repairing a ticket set: the given tickets stay first and unchanged; a greedy completion
// adds tickets until the promise holds, the added ones that turn out redundant are dropped,
// and the descent then tries to do with fewer added tickets, never touching the given ones.

#include "wheels/core/WheelMaker.h"

#include "wheels/core/CoverageState.h"
#include "wheels/core/Descent.h"
#include "wheels/core/GreedyCover.h"
#include "wheels/core/ProgressPace.h"
#include "wheels/core/WheelPoints.h"

#include <algorithm>

namespace tesseron {

namespace {
// The fixed seed makes the greedy completion and the descent choose the same way on every run of
// the same job, so a repair can be repeated exactly.
constexpr std::uint64_t kRepairSearchSeed = 0x5eed'2026'0023ULL;
}  // namespace

std::expected<RepairedWheel, WheelJobError> RepairWheel(const RepairJob& job, const std::atomic<bool>& stop,
                                                        const WheelSearchProgress& progress) {
    using namespace wheels;
    // The job is checked before any work is done, and a refusal is passed on unchanged.
    if (auto refused = CheckRepairJob(job); !refused) return std::unexpected(refused.error());
    const auto started = Clock::now();
    ProgressPace pace(progress, started);
    RepairedWheel repaired;
    // The given tickets are measured first. A failure of that measurement is reported as
    // kTooLarge, carrying the check's own message.
    auto before = CheckWheelCoverage(job.numbers, job.tickets, job.drawnAmong, job.guaranteed);
    if (!before) return std::unexpected(WheelJobError{WheelJobProblem::kTooLarge, before.error().message});
    repaired.before = std::move(*before);
    repaired.tickets = job.tickets;
    // When the given tickets already keep the promise, they are returned as they are and no search
    // runs.
    if (repaired.before.Holds()) {
        pace.Improved(repaired.tickets.size());
        repaired.stopped = stop.load();
        return repaired;
    }

    // The first given ticket sets the ticket size for the whole mapping onto points.
    const int ticketSize = static_cast<int>(job.tickets.front().size());
    const WheelPoints points = MapWheelPoints(job.numbers, {}, ticketSize, job.drawnAmong, job.guaranteed);
    const DesignParameters& parameters = points.design;
    // Blocks fails when a given ticket cannot be expressed in the mapped points, and that is
    // reported as bad tickets.
    const auto given = points.Blocks(job.tickets);
    if (!given) {
        return std::unexpected(WheelJobError{WheelJobProblem::kBadTickets, "The tickets do not fit the numbers."});
    }
    // GreedyCover appends its blocks after the given ones, and PruneRedundant and DescendFrom both
    // receive this count. Positions 0 to fixed-1 therefore always hold the given tickets.
    const std::size_t fixed = given->size();
    const CoverageState keepIndex(parameters);
    Random random(kRepairSearchSeed);
    // Every search stage shares these bounds: the time budget counted from the start, the caller's
    // stop flag, a heartbeat to the progress pace, and LeastBlocks(parameters) passed as enough.
    SearchBounds bounds;
    bounds.deadline = started + job.budget;
    bounds.stop = &stop;
    bounds.beat = [&pace] { pace.Beat(); };
    bounds.enough = static_cast<std::size_t>(LeastBlocks(parameters));
    // The greedy completion starts from the given blocks, and redundant added blocks are then
    // dropped from its result. Only a design that passes VerifyDesign is kept as the first answer.
    Design best = PruneRedundant(parameters, GreedyCover(parameters, *given, random, &bounds), fixed, &bounds);
    if (!VerifyDesign(parameters, best)) {
        return std::unexpected(
            WheelJobError{WheelJobProblem::kTooLarge, "The first repair failed its check, so none is given."});
    }
    pace.Improved(best.size());

    // The tabu descent reports each smaller design it finds to the pace. It edits best in place,
    // still keeping the first fixed blocks.
    DescendFrom(
        parameters, best, bounds, random, 1.0, LocalSearch::kTabu,
        [&pace](const Design& smaller) { pace.Improved(smaller.size()); }, fixed);

    // Only the blocks past the given ones are converted back to tickets. They are sorted among
    // themselves and appended after the given tickets, which keep their own order.
    const Design addedBlocks(best.begin() + static_cast<std::ptrdiff_t>(fixed), best.end());
    WheelTickets added = points.Tickets(addedBlocks);
    std::sort(added.begin(), added.end());
    WheelTickets all = job.tickets;
    all.insert(all.end(), added.begin(), added.end());
    // The whole set is checked once more, and a failure of that check replaces the result.
    auto checked = CheckedWholeTickets(job.numbers, std::move(all), job.drawnAmong, job.guaranteed);
    if (!checked) return std::unexpected(checked.error());
    repaired.tickets = std::move(*checked);
    repaired.added = added.size();
    // stopped is read at the end, so it also reports a stop that arrived during the descent.
    repaired.stopped = stop.load();
    return repaired;
}

}  // namespace tesseron
