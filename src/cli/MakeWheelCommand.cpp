// tesseron-cli makewheel --numbers "N N ..." --size K --guarantee T --if P [--key "N ..."]
//                        [--seconds S] [--out FILE]
// A wheel of K-number tickets over the numbers that keeps "T if P", key numbers on every
// ticket, searched for S seconds (10 by default) from the shipped matrix where the job is an
// item of the lists. Ctrl+C ends the search early and keeps the best wheel found.

#include "cli/Commands.h"
#include "cli/InterruptFlag.h"
#include "cli/NumberArguments.h"
#include "cli/WheelSearchOutput.h"
#include "wheels/core/ShippedWheelStart.h"

#include <ostream>

namespace tesseron::cli {

int RunMakeWheelCommand(CommandContext& context, ArgumentList& arguments) {
    const auto numbersText = arguments.TakeOption("--numbers");
    const auto sizeText = arguments.TakeOption("--size");
    const auto guaranteeText = arguments.TakeOption("--guarantee");
    const auto drawnText = arguments.TakeOption("--if");
    const auto keysText = arguments.TakeOption("--key");
    const auto secondsText = arguments.TakeOption("--seconds");
    const auto outFile = arguments.TakeOption("--out");
    if (!numbersText || !sizeText || !guaranteeText || !drawnText || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto numbers = ParseNumberList(*numbersText);
    const auto keys = keysText ? ParseNumberList(*keysText) : std::optional<std::vector<int>>(std::vector<int>{});
    if (!numbers || !keys) {
        TellBadNumberList(context);
        return kExitBadInput;
    }
    const auto size = ParseNumberArgument(context, "--size", *sizeText, 1, kMostWheelTicketSize);
    if (!size) return kExitBadInput;
    const auto guarantee = ParseWheelGuarantee(context, *guaranteeText, *drawnText);
    if (!guarantee) return kExitBadInput;
    const auto budget = WheelSearchBudget(context, secondsText);
    if (!budget) return kExitBadInput;

    WheelJob job;
    job.numbers = *numbers;
    job.ticketSize = static_cast<int>(*size);
    job.guaranteed = guarantee->guaranteed;
    job.drawnAmong = guarantee->drawnAmong;
    job.keys = *keys;
    job.budget = *budget;
    if (const auto refused = CheckWheelJob(job); !refused) {
        context.err << "tesseron-cli: " << refused.error().message << '\n';
        return kExitBadInput;
    }
    // The program folder's own matrix wins over the shipped one, as for `wheel`.
    const std::filesystem::path folders[] = {context.programFolder / "inc", context.shippedFolder / "inc"};
    if (auto start = ShippedWheelStart(job, folders)) job.start = std::move(*start);

    const InterruptFlag interrupt;
    WheelSearchReporter reporter(context, "makewheel");
    const auto made = MakeWheel(job, interrupt.Flag(), [&reporter](const WheelSearchState& state) { reporter(state); });
    if (!made) {
        context.err << "tesseron-cli: " << made.error().message << '\n';
        return kExitBadInput;
    }
    if (const int written = WriteWheelTickets(context, made->tickets, outFile); written != kExitSuccess) return written;
    context.err << "makewheel: " << made->tickets.size() << " tickets"
                << (made->fromStart ? " from the shipped matrix" : "") << (made->stopped ? ", stopped early" : "")
                << "; every " << job.drawnAmong << " of the " << job.numbers.size() << " numbers meet a ticket in "
                << job.guaranteed << " or more\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
