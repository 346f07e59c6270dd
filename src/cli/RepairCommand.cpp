// tesseron-cli repair --numbers "N N ..." --guarantee T --if P [--seconds S] FILE [--out FILE]
// The tickets of FILE in their order, then as few added tickets as the search finds in S
// seconds (10 by default) so that every P of the numbers meet a ticket in T or more. Ctrl+C
// ends the search early and keeps the best repair found.

#include "cli/Commands.h"
#include "cli/InterruptFlag.h"
#include "cli/NumberArguments.h"
#include "cli/WheelSearchOutput.h"
#include "common/InputFile.h"
#include "smart/core/TicketLineReader.h"
#include "smart/core/TicketText.h"

#include <ostream>

namespace tesseron::cli {

namespace {
// Far more tickets than a repair takes (kMostRepairTickets lines of 8 numbers and a number).
constexpr std::uint64_t kLargestRepairedFile = std::uint64_t{16} << 20;
}  // namespace

int RunRepairCommand(CommandContext& context, ArgumentList& arguments) {
    const auto numbersText = arguments.TakeOption("--numbers");
    const auto guaranteeText = arguments.TakeOption("--guarantee");
    const auto drawnText = arguments.TakeOption("--if");
    const auto secondsText = arguments.TakeOption("--seconds");
    const auto outFile = arguments.TakeOption("--out");
    const auto file = arguments.TakePositional();
    if (!numbersText || !guaranteeText || !drawnText || !file || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto numbers = ParseNumberList(*numbersText);
    if (!numbers) {
        TellBadNumberList(context);
        return kExitBadInput;
    }
    const auto guarantee = ParseWheelGuarantee(context, *guaranteeText, *drawnText);
    if (!guarantee) return kExitBadInput;
    const auto budget = WheelSearchBudget(context, secondsText);
    if (!budget) return kExitBadInput;
    const auto text = ReadInputFile(*file, kLargestRepairedFile, "a ticket file to repair");
    if (!text) {
        context.err << "tesseron-cli: " << text.error() << '\n';
        return kExitBadInput;
    }

    RepairJob job;
    job.numbers = *numbers;
    job.guaranteed = guarantee->guaranteed;
    job.drawnAmong = guarantee->drawnAmong;
    job.budget = *budget;
    // Each line as the ticket readers take it; blank lines hold no ticket.
    for (std::string_view rest = *text; !rest.empty();) {
        const auto end = rest.find('\n');
        const std::string_view line =
            TicketLineText(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty()) continue;
        std::vector<int> ticket;
        VisitTicketNumbers(TicketNumbersText(line), [&ticket](std::int16_t number) { ticket.push_back(number); });
        job.tickets.push_back(std::move(ticket));
    }
    if (const auto refused = CheckRepairJob(job); !refused) {
        context.err << "tesseron-cli: " << refused.error().message << '\n';
        return kExitBadInput;
    }

    const InterruptFlag interrupt;
    WheelSearchReporter reporter(context, "repair");
    const auto repaired =
        RepairWheel(job, interrupt.Flag(), [&reporter](const WheelSearchState& state) { reporter(state); });
    if (!repaired) {
        context.err << "tesseron-cli: " << repaired.error().message << '\n';
        return kExitBadInput;
    }
    if (const int written = WriteWheelTickets(context, repaired->tickets, outFile); written != kExitSuccess) {
        return written;
    }
    context.err << "repair: " << job.tickets.size() << " tickets with " << repaired->before.holeCount << " holes, "
                << repaired->added << " added" << (repaired->stopped ? ", stopped early" : "") << "; every "
                << job.drawnAmong << " of the " << job.numbers.size() << " numbers meet a ticket in " << job.guaranteed
                << " or more\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
