#include "cli/Commands.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawingText.h"

#include <ostream>

namespace tesseron::cli {

namespace {
constexpr const char* kUsage = "usage: tesseron-cli [--folder DIR] draws --game ID [--last N]\n";
}

int RunDrawsCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto lastText = arguments.TakeOption("--last");
    if (!gameText || arguments.HasLeftovers()) {
        context.err << kUsage;
        return kExitBadInput;
    }
    const auto game = ParseWholeNumber(*gameText);
    const auto last = lastText ? ParseWholeNumber(*lastText) : std::optional<long>(-1);
    if (!game || !last || (lastText && *last < 0)) {
        context.err << kUsage;
        return kExitBadInput;
    }
    auto database = OpenDrawDatabase(context.programFolder);
    if (!database) {
        context.err << "tesseron-cli: cannot open the drawing database: " << database.error().message << '\n';
        return kExitBadInput;
    }
    auto known = ReadGame(*database, static_cast<std::int32_t>(*game));
    if (!known || !*known) {
        context.err << "tesseron-cli: there is no game with id " << *game << '\n';
        return kExitBadInput;
    }
    auto drawings = ReadDrawings(*database, static_cast<std::int32_t>(*game));
    if (!drawings) {
        context.err << "tesseron-cli: cannot read the drawings: " << drawings.error().message << '\n';
        return kExitBadInput;
    }
    // Newest first in the store; the most recent N are printed oldest first.
    std::size_t count = drawings->size();
    if (*last >= 0) count = std::min(count, static_cast<std::size_t>(*last));
    for (std::size_t i = count; i-- > 0;) context.out << DrawingTextLine((*drawings)[i]) << "\r\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
