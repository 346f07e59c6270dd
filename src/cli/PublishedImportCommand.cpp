/*
 * Runs the import of a published drawing file. The layout is detected from the content, with a day
 * and month order from the command line taking precedence, and passed to ImportPublishedDrawings.
 * Refused lines and failures go to standard error, and the counts to standard output.
 */
#include "cli/PublishedImportCommand.h"

#include "analysis/core/PublishedDrawings.h"
#include "cli/Commands.h"

#include <ostream>

namespace tesseron::cli {

namespace {
constexpr std::size_t kListedRefusals = 15;
}

int RunPublishedImport(CommandContext& context, const Database& database, const CurrentGame& game,
                       std::string_view content, std::optional<DateOrder> givenOrder) {
    PublishedLayout layout = DetectPublishedLayout(content);
    // Only the date order is overridden; the rest of the detected layout stays.
    if (givenOrder) layout.dateOrder = *givenOrder;
    const auto report = ImportPublishedDrawings(database, game, content, layout);
    if (!report) {
        // A layout problem means the file was not understood; any other error came while storing,
        // and nothing was kept.
        if (report.error().problem != LayoutProblem::None) {
            context.err << "tesseron-cli: the file was not imported: " << report.error().message << '\n';
        } else {
            context.err << "tesseron-cli: the import failed and stored nothing: " << report.error().message << '\n';
        }
        return kExitBadInput;
    }
    // At most kListedRefusals lines are named. With 20 rejected, the first 15 are listed, then
    // "... and 5 more".
    for (std::size_t index = 0; index < report->rejected.size() && index < kListedRefusals; ++index) {
        const PublishedLine& line = report->rejected[index];
        context.err << "line " << line.lineNumber << ": " << PublishedRefusalText(line.outcome) << '\n';
    }
    if (report->rejected.size() > kListedRefusals) {
        context.err << "... and " << report->rejected.size() - kListedRefusals << " more rejected lines\n";
    }
    context.out << "added " << report->added << ", skipped " << report->skipped << ", rejected "
                << report->rejected.size() << '\n';
    // Success even when every line was rejected; the counts show it.
    return kExitSuccess;
}

}  // namespace tesseron::cli
