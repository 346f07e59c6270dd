#pragma once
// Writing the shown store of the combination list as ticket lines ended by CR LF: the save
// command of the combination tab and the command-line tool both write through here.

#include "combos/core/CombinationList.h"
#include "combos/core/TicketLine.h"

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace tesseron {

struct TicketFileError {
    std::string message;
    bool cancelled = false;  // stopped on request, not by a failing disk
};

// What a save running off the window's thread listens to: a cancel flag read between blocks
// of lines, and the lines written so far out of the total.
struct TicketSaveControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(std::int64_t written, std::int64_t total)> progress;
};

// Every shown ticket, 1 to the count, one line each. False when the stream failed or the
// control asked to stop.
bool WriteShownTickets(std::ostream& out, const CombinationList& list, const TicketLineFormat& format,
                       const TicketSaveControl& control = {});

// The same into `file`, written beside it under a temporary name and renamed over it only when
// complete, so a failed or cancelled save never leaves half a file in place of the old one.
// The number of lines written on success.
std::expected<std::int64_t, TicketFileError> SaveShownTickets(const std::filesystem::path& file,
                                                              const CombinationList& list,
                                                              const TicketLineFormat& format,
                                                              const TicketSaveControl& control = {});

}  // namespace tesseron
