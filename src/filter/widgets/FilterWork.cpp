/*
 * Runs a filter job on a BackgroundWork and hands its result to `done`, turning the work's
 * progress record into the FilterControl the job reads.
 */
#include "filter/widgets/FilterWork.h"

#include "app/widgets/BackgroundWork.h"

#include <memory>

namespace tesseron {

void RunFilterInBackground(BackgroundWork& work, std::function<FilterRunOutcome(const FilterControl&)> run,
                           std::function<void(FilterRunOutcome&)> done) {
    // This result is shared by both closures and preset to Cancelled, which is what `done`
    // receives unless `run` stored a result.
    auto outcome = std::make_shared<FilterRunOutcome>(std::unexpected(FilterFailure::Cancelled));
    work.Start(
        [run = std::move(run), outcome](WorkProgress& progress) {
            FilterControl control;
            control.cancel = &progress.cancel;
            // The closure captures the progress record by reference, so the job can report only
            // while this work function is running.
            control.progress = [&progress](std::int64_t done, std::int64_t total) {
                progress.total = total;
                progress.done = done;
            };
            *outcome = run(control);
        },
        [outcome, done = std::move(done)] { done(*outcome); });
}

}  // namespace tesseron
