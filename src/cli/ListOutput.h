#pragma once
// Where a command that builds a combination list puts it: the file of --out (written whole
// or not at all) or standard output, each ticket a CR LF line; then one summary line
// "removed R, kept K" on standard error.

#include "cli/CommandContext.h"
#include "combos/core/CombinationList.h"
#include "combos/core/TicketLine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tesseron::cli {

// kExitSuccess, or kExitBadInput with the reason on standard error.
int WriteShownList(CommandContext& context, const CombinationList& list, const TicketLineFormat& format,
                   const std::optional<std::string>& outFile, std::int64_t removed);

}  // namespace tesseron::cli
