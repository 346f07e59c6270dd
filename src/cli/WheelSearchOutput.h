#pragma once
// What makewheel and repair share: the search's progress on standard error once it has run a
// while, and the tickets written as combine writes its list (CR LF lines "(1) 01 02 ..."),
// to standard output or whole to a file.

#include "cli/CommandContext.h"
#include "wheels/core/WheelMaker.h"

#include <chrono>
#include <optional>
#include <string>

namespace tesseron::cli {

// "makewheel: best so far 41 tickets (5 s)" from the third second on, at each improvement and
// every two seconds.
class WheelSearchReporter {
public:
    WheelSearchReporter(CommandContext& context, std::string commandName)
        : context_(context), commandName_(std::move(commandName)) {}
    void operator()(const WheelSearchState& state);

private:
    CommandContext& context_;
    std::string commandName_;
    std::size_t lastBest_ = 0;
    std::chrono::milliseconds lastTold_{0};
};

// kExitSuccess, or kExitBadInput with the reason on standard error (nothing half written).
int WriteWheelTickets(CommandContext& context, const WheelTickets& tickets, const std::optional<std::string>& outFile);

// --guarantee T and --if P, each 1..kMostWheelNumbers, or nullopt after the message naming
// the option (whether T and P fit together is the job check's to say).
struct WheelGuarantee {
    int guaranteed;
    int drawnAmong;
};
std::optional<WheelGuarantee> ParseWheelGuarantee(CommandContext& context, const std::string& guaranteeText,
                                                  const std::string& drawnText);

// The message for a --numbers or --key list that is not a list of whole numbers.
void TellBadNumberList(CommandContext& context);

// The budget of --seconds (10 s without it), or nullopt after the message.
std::optional<std::chrono::milliseconds> WheelSearchBudget(CommandContext& context,
                                                           const std::optional<std::string>& secondsText);

}  // namespace tesseron::cli
