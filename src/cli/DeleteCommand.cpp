/*
 * Deletes one drawing of a game, found by its label, for `delete --game ID --label TEXT`. The
 * label is first read as a possible date, so a date typed in any accepted form is looked up in its
 * stored form. Any other label is passed on exactly as typed. A label that matches nothing is an
 * error, not a silent success.
 */
#include "analysis/core/DrawingEntry.h"
#include "analysis/core/TypedLabel.h"
#include "cli/Commands.h"
#include "cli/GameLookup.h"

#include <ostream>

namespace tesseron::cli {

int RunDeleteCommand(CommandContext& context, ArgumentList& arguments) {
    const auto gameText = arguments.TakeOption("--game");
    const auto label = arguments.TakeOption("--label");
    if (!gameText || !label || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    const auto game = ParseGameId(context, *gameText);
    if (!game) return kExitBadInput;
    auto opened = OpenGame(context, *game);
    if (!opened) return kExitBadInput;
    // A date is found in any form `add` reads it in; anything else is looked up as typed.
    const TypedLabel typed = ReadTypedLabel(*label, {});
    auto deleted = DeleteDrawing(opened->database, opened->game.cpid,
                                 typed.kind == TypedLabel::Kind::Date ? typed.stored : *label);
    if (!deleted) {
        context.err << "tesseron-cli: the drawing could not be deleted: " << deleted.error().message << '\n';
        return kExitBadInput;
    }
    // NotFound is told apart from a failed delete, so the user learns that the label matched no
    // drawing.
    if (*deleted == DeleteOutcome::NotFound) {
        context.err << "tesseron-cli: no drawing of this game has the number or date " << *label << '\n';
        return kExitBadInput;
    }
    context.out << "The drawing has been deleted.\n";
    return kExitSuccess;
}

}  // namespace tesseron::cli
