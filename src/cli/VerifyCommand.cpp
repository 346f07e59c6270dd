// tesseron-cli verify --numbers "N N ..." --a A --b B FILE: checks a ticket file as a wheel
// over the given numbers, exactly, and lists the first holes.

#include "cli/Commands.h"
#include "combos/core/WheelCoverage.h"
#include "common/NumberText.h"

#include <chrono>
#include <fstream>
#include <ostream>

namespace tesseron::cli {

namespace {

constexpr const char* kUsage = "usage: tesseron-cli [--folder DIR] verify --numbers \"N N ...\" --a A --b B FILE\n";
constexpr std::size_t kHolesShown = 10;
constexpr long kMostVerifiedNumbers = 64;
// A check that takes longer than this tells how far it has come, and then every kProgressEvery.
constexpr auto kQuietStart = std::chrono::seconds(3);
constexpr auto kProgressEvery = std::chrono::seconds(2);

// A ticket line as the ticket readers take it: everything up to the first ")" dropped, a
// bonus part from "+" on dropped, the rest split at blanks into leading decimal values.
std::vector<int> TicketNumbers(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const std::size_t close = line.find(')'); close != std::string::npos) line.erase(0, close + 1);
    if (const std::size_t plus = line.find('+'); plus != std::string::npos) line.erase(plus);
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        if (end > start) numbers.push_back(LeadingInt16(std::string_view(line).substr(start, end - start)));
        start = end + 1;
    }
    return numbers;
}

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
    if (!numbersText || !drawnText || !guaranteedText || !file || arguments.HasLeftovers()) {
        context.err << kUsage;
        return kExitBadInput;
    }
    const auto numbers = ParseNumberList(*numbersText);
    const auto drawnAmong = ParseNumberInRange(*drawnText, 1, kMostVerifiedNumbers);
    const auto guaranteed = ParseNumberInRange(*guaranteedText, 1, kMostVerifiedNumbers);
    if (!numbers || numbers->empty() || !drawnAmong || !guaranteed) {
        context.err << kUsage;
        return kExitBadInput;
    }
    for (int number : *numbers) {
        if (number < 1) {
            context.err << "tesseron-cli: the wheeled numbers must be 1 or more\n";
            return kExitBadInput;
        }
    }
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) {
        context.err << "tesseron-cli: cannot read the ticket file " << *file << '\n';
        return kExitBadInput;
    }
    std::vector<std::vector<int>> tickets;
    for (std::string line; std::getline(stream, line);) {
        std::vector<int> ticket = TicketNumbers(line);
        if (!ticket.empty()) tickets.push_back(std::move(ticket));
    }
    if (stream.bad()) {
        context.err << "tesseron-cli: cannot read the ticket file " << *file << '\n';
        return kExitBadInput;
    }
    const auto started = std::chrono::steady_clock::now();
    auto lastTold = started;
    const auto progress = [&](std::uint64_t checked, std::uint64_t total) {
        const auto now = std::chrono::steady_clock::now();
        if (now - started < kQuietStart || now - lastTold < kProgressEvery || checked >= total) return;
        lastTold = now;
        context.err << "verify: " << checked * 100 / total << "% (" << checked << " of " << total
                    << " subsets checked)\n";
        context.err.flush();
    };
    const auto report = CheckWheelCoverage(*numbers, tickets, static_cast<int>(*drawnAmong),
                                           static_cast<int>(*guaranteed), kHolesShown, progress);
    if (!report) {
        context.err << "tesseron-cli: " << report.error().message << '\n';
        return kExitBadInput;
    }
    context.out << "guarantee: " << *drawnAmong << " drawn among " << numbers->size() << " numbers -> "
                << *guaranteed << " on one ticket\n"
                << "tickets: " << tickets.size() << '\n'
                << "holds: " << (report->Holds() ? "yes" : "no") << '\n'
                << "holes: " << report->holeCount << " of " << report->subsetCount << '\n';
    for (const auto& hole : report->firstHoles) context.out << "hole: " << HoleText(hole) << '\n';
    if (report->Holds()) {
        context.err << "verify: every " << *drawnAmong << " of the numbers meet a ticket in " << *guaranteed
                    << " or more\n";
        return kExitSuccess;
    }
    context.err << "verify: " << report->holeCount << " holes\n";
    return kExitNegative;
}

}  // namespace tesseron::cli
