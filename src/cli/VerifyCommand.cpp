// tesseron-cli verify --numbers "N N ..." --a A --b B FILE: checks a ticket file as a wheel
// over the given numbers, exactly, and lists the first holes.

#include "cli/Commands.h"
#include "cli/NumberArguments.h"
#include "combos/core/WheelCoverage.h"
#include "common/InputFile.h"
#include "common/NumberText.h"

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace tesseron::cli {

namespace {

// At most this many holes are printed as "hole:" lines; the "holes:" line gives the report's full
// count.
constexpr std::size_t kHolesShown = 10;
// Upper bound for both --a and --b, which are each parsed in the range 1..64.
constexpr long kMostVerifiedNumbers = 64;
// The largest ticket file checked: far more tickets than any wheel over 64 numbers needs.
constexpr std::uint64_t kLargestVerifiedFile = std::uint64_t{64} << 20;
// A check that takes longer than this tells how far it has come, and then every kProgressEvery.
constexpr auto kQuietStart = std::chrono::seconds(3);
// The first report comes at kQuietStart, because lastTold starts at the start time; after that
// reports come no more often than this.
constexpr auto kProgressEvery = std::chrono::seconds(2);

// A ticket line as the ticket readers take it: everything up to the first ")" dropped, a
// bonus part from "+" on dropped, the rest split at blanks into leading decimal values.
std::vector<int> TicketNumbers(std::string line) {
    // A CR LF ending would otherwise leave a "\r" field after a final blank and add a spurious
    // number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // For "(12) 03 07 19", everything through ")" goes, leaving " 03 07 19".
    if (const std::size_t close = line.find(')'); close != std::string::npos) line.erase(0, close + 1);
    // Everything from "+" to the end of the line goes, so bonus numbers never enter the ticket.
    if (const std::size_t plus = line.find('+'); plus != std::string::npos) line.erase(plus);
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start < line.size()) {
        // Fields are split at single blanks. Runs of blanks give empty fields, which the end >
        // start test skips, so " 03  07" yields 3 and 7.
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        if (end > start) numbers.push_back(LeadingInt16(std::string_view(line).substr(start, end - start)));
        // start may step one past the end of the line, which ends the loop.
        start = end + 1;
    }
    return numbers;
}

// Joins a hole's numbers with single blanks, each number formatted through TwoDigit.
std::string HoleText(const std::vector<int>& hole) {
    std::string text;
    for (int number : hole) {
        if (!text.empty()) text += ' ';
        text += TwoDigit(number);
    }
    return text;
}

}  // namespace

int RunVerifyCommand(CommandContext& context, ArgumentList& arguments) {
    const auto numbersText = arguments.TakeOption("--numbers");
    const auto drawnText = arguments.TakeOption("--a");
    const auto guaranteedText = arguments.TakeOption("--b");
    const auto file = arguments.TakePositional();
    // All three options and the file are required, and any argument left over is a usage error.
    if (!numbersText || !drawnText || !guaranteedText || !file || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto numbers = ParseNumberList(*numbersText);
    // An empty number list is a usage error.
    if (!numbers || numbers->empty()) return UsageError(context);
    const auto drawnAmong = ParseNumberArgument(context, "--a", *drawnText, 1, kMostVerifiedNumbers);
    // ParseNumberArgument has already written its message, so only the exit code is returned here.
    if (!drawnAmong) return kExitBadInput;
    const auto guaranteed = ParseNumberArgument(context, "--b", *guaranteedText, 1, kMostVerifiedNumbers);
    if (!guaranteed) return kExitBadInput;
    // Only numbers below 1 are refused here; a failure inside CheckWheelCoverage is reported after
    // the check.
    for (int number : *numbers) {
        if (number < 1) {
            context.err << "tesseron-cli: the wheeled numbers must be 1 or more\n";
            return kExitBadInput;
        }
    }
    // The read is capped at 64 << 20 = 67,108,864 bytes.
    const auto text = ReadInputFile(*file, kLargestVerifiedFile, "a ticket file to verify");
    if (!text) {
        context.err << "tesseron-cli: " << text.error() << '\n';
        return kExitBadInput;
    }
    std::vector<std::vector<int>> tickets;
    // The last line needs no newline: a find that fails takes the rest and then empties it. Lines
    // that yield no numbers, such as blank ones, are not counted as tickets.
    for (std::string_view rest = *text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        std::vector<int> ticket = TicketNumbers(std::string(rest.substr(0, end)));
        if (!ticket.empty()) tickets.push_back(std::move(ticket));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    const auto started = std::chrono::steady_clock::now();
    auto lastTold = started;
    // Stays silent for the first three seconds and at most every two seconds after that. It never
    // prints once checked reaches total, so a total of 0 returns before the division. For example,
    // checked 250 of total 1000 prints 25%.
    const auto progress = [&](std::uint64_t checked, std::uint64_t total) {
        const auto now = std::chrono::steady_clock::now();
        if (now - started < kQuietStart || now - lastTold < kProgressEvery || checked >= total) return;
        lastTold = now;
        context.err << "verify: " << checked * 100 / total << "% (" << checked << " of " << total
                    << " subsets checked)\n";
        // Flushed so that the line appears while the check is still running.
        context.err.flush();
    };
    const auto report = CheckWheelCoverage(*numbers, tickets, static_cast<int>(*drawnAmong),
                                           static_cast<int>(*guaranteed), kHolesShown, progress);
    if (!report) {
        context.err << "tesseron-cli: " << report.error().message << '\n';
        return kExitBadInput;
    }
    // The summary goes to standard output and the verdict to standard error.
    context.out << "guarantee: " << *drawnAmong << " drawn among " << numbers->size() << " numbers -> " << *guaranteed
                << " on one ticket\n"
                << "tickets: " << tickets.size() << '\n'
                << "holds: " << (report->Holds() ? "yes" : "no") << '\n'
                << "holes: " << report->holeCount << " of " << report->subsetCount << '\n';
    for (const auto& hole : report->firstHoles) context.out << "hole: " << HoleText(hole) << '\n';
    // A check that holds exits with kExitSuccess, and one with holes exits with kExitNegative.
    // Both are kept apart from kExitBadInput, which is for input errors.
    if (report->Holds()) {
        context.err << "verify: every " << *drawnAmong << " of the numbers meet a ticket in " << *guaranteed
                    << " or more\n";
        return kExitSuccess;
    }
    context.err << "verify: " << report->holeCount << " holes\n";
    return kExitNegative;
}

}  // namespace tesseron::cli
