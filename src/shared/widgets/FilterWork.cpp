/*
 * Wraps a filter run for BackgroundWork. The outcome lives in a shared_ptr held by both closures,
 * so the worker writes it and the finishing callback reads it on the window's thread after the
 * worker ends.
 */
#include "shared/widgets/FilterWork.h"

#include "app/widgets/BackgroundWork.h"

#include <memory>

namespace tesseron {

void RunFilterInBackground(BackgroundWork& work, std::function<FilterRunOutcome(const FilterControl&)> run,
                           std::function<void(FilterRunOutcome&)> done) {
    // Starts as Cancelled, so done still gets a failure if the worker never assigns.
    auto outcome = std::make_shared<FilterRunOutcome>(std::unexpected(FilterFailure::Cancelled));
    work.Start(
        [run = std::move(run), outcome](WorkProgress& progress) {
            FilterControl control;
            control.cancel = &progress.cancel;
            control.progress = ProgressInto(progress);
            *outcome = run(control);
        },
        [outcome, done = std::move(done)] { done(*outcome); });
}

}  // namespace tesseron
