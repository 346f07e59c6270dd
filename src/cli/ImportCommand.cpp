#include "analysis/core/DrawingImport.h"
#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/PublishedImportCommand.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace tesseron::cli {

namespace {
constexpr const char* kUsage = "usage: tesseron-cli [--folder DIR] import --game ID [--date-order mdy|dmy|ymd] FILE\n";
}

int RunImportCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto orderText = arguments.TakeOption("--date-order");
    const auto file = arguments.TakePositional();
    const auto order = orderText ? ParseDateOrder(*orderText) : std::nullopt;
    if (!gameText || !file || arguments.HasLeftovers() || (orderText && !order)) {
        context.err << kUsage;
        return kExitBadInput;
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) {
        context.err << kUsage;
        return kExitBadInput;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream content;
    std::error_code error;
    if (!in || !std::filesystem::is_regular_file(*file, error)) {
        context.err << "tesseron-cli: cannot read " << *file << '\n';
        return kExitBadInput;
    }
    content << in.rdbuf();  // an empty file leaves the stream failed and the text empty, which is right
    auto opened = OpenGame(context, *game);
    if (!opened) return kExitBadInput;
    CurrentGame current{opened->game.cpid, opened->game.cpname, opened->game.from, opened->game.match,
                        opened->game.powerball};
    if (IsPublishedFile(content.str())) return RunPublishedImport(context, opened->database, current, content.str(), order);
    auto report = ImportDrawings(opened->database, current, content.str());
    if (!report) {
        context.err << "tesseron-cli: the import failed and stored nothing: "
                    << report.error().message << '\n';
        return kExitBadInput;
    }
    for (const RejectedLine& line : report->rejected) {
        context.err << "line " << line.lineNumber << ": " << RejectionText(line.reason) << '\n';
    }
    if (report->unread > 0) {
        context.err << report->unread << " lines after an empty line were not read\n";
    }
    context.out << "added " << report->added << ", skipped " << report->skipped << ", rejected "
                << report->rejected.size() << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
