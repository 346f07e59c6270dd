/*
 * Shared by the wheel-searching commands. The reporter is a functor that the search calls with its
 * state. The writer turns the found tickets into numbered CR LF lines for standard output or a
 * file. The remaining helpers parse the guarantee options and the time budget, or give the
 * number-list message. The reporter keeps the last best count and the last report time between
 * calls, so one instance must follow a whole search. The argument helpers write their own message
 * before returning nullopt, leaving the caller only the exit code to choose.
 */
#include "cli/WheelSearchOutput.h"

#include "cli/NumberArguments.h"
#include "combos/core/TicketLine.h"
#include "common/ReplaceFile.h"

#include <algorithm>
#include <ostream>

namespace tesseron::cli {

namespace {
constexpr auto kQuietStart = std::chrono::seconds(3);
constexpr auto kProgressEvery = std::chrono::seconds(2);
// A day: a budget beyond it is surely a typing slip.
constexpr long kMostSeconds = 86'400;
}  // namespace

void WheelSearchReporter::operator()(const WheelSearchState& state) {
    // Nothing is printed before three seconds, nor while the search has no ticket count yet (0).
    if (state.elapsed < kQuietStart || state.bestTickets == 0) return;
    // lastBest_ is updated before the throttle test, so the next improvement is measured against
    // the latest count. For example: 41 at 5 s is printed as the first report, 41 again at 6 s
    // stays quiet, and 40 at 6.5 s is printed at once.
    const bool improved = lastBest_ != 0 && state.bestTickets < lastBest_;
    const bool first = lastBest_ == 0;
    lastBest_ = state.bestTickets;
    if (!first && !improved && state.elapsed - lastTold_ < kProgressEvery) return;
    lastTold_ = state.elapsed;
    context_.err << commandName_ << ": best so far " << state.bestTickets << " tickets ("
                 << std::chrono::duration_cast<std::chrono::seconds>(state.elapsed).count() << " s)\n";
    context_.err.flush();
}

int WriteWheelTickets(CommandContext& context, const WheelTickets& tickets, const std::optional<std::string>& outFile) {
    std::string text;
    TicketLineFormat format;
    for (std::size_t index = 0; index < tickets.size(); ++index) {
        const auto& ticket = tickets[index];
        // The match is set from each ticket's own size, so tickets of different lengths each get
        // their own width.
        format.match = static_cast<int>(ticket.size());
        TicketNumbers numbers{};
        // Numbers beyond what TicketNumbers holds are dropped; unused slots stay 0.
        for (std::size_t i = 0; i < ticket.size() && i < numbers.size(); ++i) {
            numbers[i] = static_cast<std::int16_t>(ticket[i]);
        }
        // Ticket lines are numbered from 1.
        AppendTicketLine(text, static_cast<std::int64_t>(index + 1), numbers, format);
        text += "\r\n";
    }
    if (outFile) {
        // The whole text is built before this call, and ReplaceFileText's error text is shown when
        // it fails.
        if (const auto written = ReplaceFileText(*outFile, text); !written) {
            context.err << "tesseron-cli: " << written.error() << '\n';
            return kExitBadInput;
        }
        return kExitSuccess;
    }
    context.out << text;
    context.out.flush();
    // The stream state is tested after the flush, so a failed write is reported as bad input
    // rather than success.
    if (!context.out) {
        context.err << "tesseron-cli: cannot write the tickets\n";
        return kExitBadInput;
    }
    return kExitSuccess;
}

std::optional<WheelGuarantee> ParseWheelGuarantee(CommandContext& context, const std::string& guaranteeText,
                                                  const std::string& drawnText) {
    const auto guaranteed = ParseNumberArgument(context, "--guarantee", guaranteeText, 1, kMostWheelNumbers);
    if (!guaranteed) return std::nullopt;
    const auto drawnAmong = ParseNumberArgument(context, "--if", drawnText, 1, kMostWheelNumbers);
    if (!drawnAmong) return std::nullopt;
    return WheelGuarantee{static_cast<int>(*guaranteed), static_cast<int>(*drawnAmong)};
}

void TellBadNumberList(CommandContext& context) {
    context.err << "tesseron-cli: the numbers must be whole numbers from 1 to 32767, separated by blanks or commas\n";
}

std::optional<std::chrono::milliseconds> WheelSearchBudget(CommandContext& context,
                                                           const std::optional<std::string>& secondsText) {
    // When --seconds is absent, the budget is 10,000 ms.
    if (!secondsText) return std::chrono::milliseconds(10'000);
    const auto seconds = ParseNumberArgument(context, "--seconds", *secondsText, 0, kMostSeconds);
    if (!seconds) return std::nullopt;
    // Zero is accepted. The largest value, 86,400, becomes 86,400,000 ms.
    return std::chrono::milliseconds(*seconds * 1000);
}

}  // namespace tesseron::cli
