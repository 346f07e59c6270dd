/*
 * Imports drawings from a file into a game, for `import --game ID [--date-order ...] FILE`. The
 * file is read whole before the database is opened. A file in the published form goes to
 * RunPublishedImport, and any other file goes to ImportDrawings. The report lists each rejected
 * line with its reason, then notes unread lines and labels kept as text, all on standard error. It
 * ends with one "added, skipped, rejected" line on standard output.
 */
#include "analysis/core/DrawingImport.h"
#include "cli/Commands.h"
#include "cli/GameLookup.h"
#include "cli/PublishedImportCommand.h"
#include "common/InputFile.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace tesseron::cli {

namespace {
// The largest drawing file read: ten million drawings of a long label fit well within it.
constexpr std::uint64_t kLargestImportFile = std::uint64_t{1} << 30;
// The rejected lines are told in pieces of about this size: one write each, not one a field.
constexpr std::size_t kReportPiece = std::size_t{1} << 16;
}  // namespace

int RunImportCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto orderText = arguments.TakeOption("--date-order");
    const auto file = arguments.TakePositional();
    const auto order = orderText ? ParseDateOrder(*orderText) : std::nullopt;
    // order is nullopt while orderText is set only when ParseDateOrder refuses the value. An
    // unknown --date-order is therefore a usage error, not bad input.
    if (!gameText || !file || arguments.HasLeftovers() || (orderText && !order)) {
        return UsageError(context);
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) return kExitBadInput;
    const auto content = ReadInputFile(*file, kLargestImportFile, "a drawing file");
    if (!content) {
        context.err << "tesseron-cli: " << content.error() << '\n';
        return kExitBadInput;
    }
    auto opened = OpenGame(context, *game);
    if (!opened) return kExitBadInput;
    CurrentGame current{opened->game.cpid, opened->game.cpname, opened->game.from, opened->game.match,
                        opened->game.powerball};
    // The published path returns its own exit status, so none of the report code below runs for
    // such a file.
    if (IsPublishedFile(*content)) return RunPublishedImport(context, opened->database, current, *content, order);
    // No locale applies: ISO and the published forms, with --date-order for year-last dates.
    auto report = ImportDrawings(opened->database, current, *content, {"", order.value_or(DateOrder::Unknown)});
    if (!report) {
        context.err << "tesseron-cli: the import failed and stored nothing: " << report.error().message << '\n';
        return kExitBadInput;
    }
    std::string told;
    // Rejection lines are gathered into one string, which is flushed each time it reaches
    // kReportPiece (65,536) characters. For example, 10,000 rejections of about 30 characters each
    // come to about 300,000 characters, which is four flushes and a final write.
    for (const RejectedLine& line : report->rejected) {
        told += "line " + std::to_string(line.lineNumber) + ": ";
        told += RejectionText(line.reason);
        told += '\n';
        if (told.size() >= kReportPiece) {
            context.err << told;
            told.clear();
        }
    }
    // This writes whatever is left below the piece size. With no rejections it writes an empty
    // string.
    context.err << told;
    if (report->unread > 0) {
        context.err << report->unread << " lines after an empty line were not read\n";
    }
    if (report->keptAsText > 0) {
        context.err << report->keptAsText
                    << " labels are neither a drawing number nor a date of 2000 to 2099 and were kept as text\n";
    }
    // Rejected lines still give exit success, and only these counts show them.
    context.out << "added " << report->added << ", skipped " << report->skipped << ", rejected "
                << report->rejected.size() << '\n';
    return kExitSuccess;
}

}  // namespace tesseron::cli
