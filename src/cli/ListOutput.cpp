/*
 * Sends a built combination list either to the --out file or to standard output, then writes one
 * summary line on standard error. The two paths report failure differently: the file save returns
 * a message, while the stream write returns only false.
 */
#include "cli/ListOutput.h"

#include "combos/core/TicketFile.h"

#include <ostream>

namespace tesseron::cli {

int WriteShownList(CommandContext& context, const CombinationList& list, const TicketLineFormat& format,
                   const std::optional<std::string>& outFile, std::int64_t removed) {
    if (outFile) {
        if (const auto saved = SaveShownTickets(*outFile, list, format); !saved) {
            context.err << "tesseron-cli: " << saved.error().message << '\n';
            return kExitBadInput;
        }
    } else if (!WriteShownTickets(context.out, list, format)) {
        context.err << "tesseron-cli: cannot write the tickets\n";
        return kExitBadInput;
    }
    // This summary is reached only after a successful write.
    context.err << "removed " << removed << ", kept " << list.ShownCount() << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
