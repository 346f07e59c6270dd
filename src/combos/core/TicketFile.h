#pragma once
// Writing the shown store of the combination list as ticket lines ended by CR LF: the save
// command of the combination tab and the command-line tool both write through here.

#include "combos/core/CombinationList.h"
#include "combos/core/TicketLine.h"

#include <expected>
#include <filesystem>
#include <ostream>
#include <string>

namespace tesseron {

struct TicketFileError {
    std::string message;
};

// Every shown ticket, 1 to the count, one line each. False when the stream failed.
bool WriteShownTickets(std::ostream& out, const CombinationList& list, const TicketLineFormat& format);

// The same into `file`, written beside it under a temporary name and renamed over it only when
// complete, so a failed save never leaves half a file in place of the old one.
std::expected<void, TicketFileError> SaveShownTickets(const std::filesystem::path& file, const CombinationList& list,
                                                      const TicketLineFormat& format);

}  // namespace tesseron
