// tesseron-cli print --game ID --tickets FILE [--slips] --out FILE.pdf
// The pages the print dialog prints with its default settings, as a PDF: the list of tickets
// (real text, to be searched and copied) or the bet slips. Every ticket is held to the game
// before a byte is written, so a refused file leaves no PDF behind.

#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "common/Clock.h"
#include "common/InputFile.h"
#include "print/core/PrintDocument.h"

#include <algorithm>
#include <cstdio>

namespace tesseron::cli {

namespace {

bool TakeFlag(ArgumentList& arguments, const std::string& flag) {
    const auto& remaining = arguments.Remaining();
    if (std::find(remaining.begin(), remaining.end(), flag) == remaining.end()) return false;
    std::vector<std::string> kept;
    for (const auto& argument : remaining) {
        if (argument != flag) kept.push_back(argument);
    }
    arguments = ArgumentList(kept);
    return true;
}

std::string DateText(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PrintCommandTexts() {
    return {{"printpage", PrintDocument{}.pageFormat}};
}

int RunPrintCommand(CommandContext& context, ArgumentList& arguments) {
    const bool slips = TakeFlag(arguments, "--slips");
    const auto gameText = arguments.TakeOption("--game");
    const auto ticketFile = arguments.TakeOption("--tickets");
    const auto out = arguments.TakeOption("--out");
    if (!gameText || !ticketFile || !out || arguments.HasLeftovers()) return UsageError(context);
    if (!context.printPdf) {
        context.err << "tesseron-cli: this build of the tool cannot paint pages (it was built without Qt)\n";
        return kExitBadInput;
    }
    const auto gameId = ParseGameId(context, *gameText);
    if (!gameId) return kExitBadInput;
    auto opened = OpenGame(context, *gameId);
    if (!opened) return kExitBadInput;
    const LotteryGame& game = opened->game;

    if (const auto probed = ProbeInputFile(*ticketFile); !probed) {
        context.err << "tesseron-cli: " << probed.error() << '\n';
        return kExitBadInput;
    }
    auto tickets = ReadPrintTickets(*ticketFile, game);
    if (!tickets) {
        context.err << "tesseron-cli: " << *ticketFile << ": " << tickets.error().message << '\n';
        return kExitBadInput;
    }
    PrintDocument document;
    document.tickets = std::move(*tickets);
    document.kind = slips ? PrintKind::Slips : PrintKind::List;
    document.from = game.from;
    document.gameName = game.cpname;
    document.date = DateText(Today(Clock(SystemTime)));
    const std::int64_t count = document.tickets.Count();
    if (const auto written = context.printPdf(document, *out); !written) {
        context.err << "tesseron-cli: " << written.error() << '\n';
        return kExitBadInput;
    }
    context.err << "tesseron-cli: " << count << (count == 1 ? " ticket" : " tickets") << " printed to " << *out << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
