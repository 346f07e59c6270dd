#pragma once
// Saving the shown tickets of a list off the window's thread, on the owner's BackgroundWork:
// its progress bar moves with the lines written and its Cancel stops the save, leaving any
// old file as it was. The list must not change until `done` has run.

#include "combos/core/CombinationList.h"
#include "combos/core/TicketFile.h"
#include "combos/core/TicketLine.h"

#include <QString>

#include <cstdint>
#include <expected>
#include <functional>

namespace tesseron {

class BackgroundWork;

using TicketSaveOutcome = std::expected<std::int64_t, TicketFileError>;

// `done` runs on the window's thread with the number of lines written or the failure.
void SaveShownTicketsInBackground(BackgroundWork& work, const CombinationList& list, TicketLineFormat format,
                                  const QString& file, std::function<void(const TicketSaveOutcome&)> done);

}  // namespace tesseron
