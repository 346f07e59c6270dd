/*
 * Runs SaveShownTickets on BackgroundWork with its cancel flag and progress tied to the work. The
 * outcome sits in a shared_ptr shared by the worker closure and the finishing callback, which
 * hands it to done on the window's thread.
 */
#include "shared/widgets/TicketSaveWork.h"

#include "app/widgets/BackgroundWork.h"

#include <memory>

namespace tesseron {

void SaveShownTicketsInBackground(BackgroundWork& work, const CombinationList& list, TicketLineFormat format,
                                  const QString& file, std::function<void(const TicketSaveOutcome&)> done) {
    // Done sees this initial failure if the worker never assigns an outcome.
    auto outcome = std::make_shared<TicketSaveOutcome>(std::unexpected(TicketFileError{{}, true}));
    work.Start(
        [&list, format = std::move(format), outcome, target = file.toStdString()](WorkProgress& progress) {
            TicketSaveControl control;
            control.cancel = &progress.cancel;
            control.progress = ProgressInto(progress);
            *outcome = SaveShownTickets(target, list, format, control);
        },
        [outcome, done = std::move(done)] { done(*outcome); });
}

}  // namespace tesseron
