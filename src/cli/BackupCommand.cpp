// tesseron-cli backup FILE and restore FILE: what the two menu items do, the restore without
// its question and with the same checks.

#include "cli/Commands.h"
#include "maintenance/core/DrawDatabaseBackup.h"

#include <ostream>

namespace tesseron::cli {

int RunBackupCommand(CommandContext& context, ArgumentList& arguments) {
    // The backup target is the single positional argument, and anything else is a usage error.
    const auto target = arguments.TakePositional();
    if (!target || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    // Only the error detail is printed; success writes nothing to out.
    if (auto saved = BackupDrawDatabase(context.programFolder, *target); !saved) {
        context.err << "tesseron-cli: the backup failed: " << saved.error().detail << '\n';
        return kExitBadInput;
    }
    return kExitSuccess;
}

int RunRestoreCommand(CommandContext& context, ArgumentList& arguments) {
    const auto backup = arguments.TakePositional();
    if (!backup || arguments.HasLeftovers()) {
        return UsageError(context);
    }
    auto restored = RestoreDrawDatabase(context.programFolder, *backup);
    if (!restored) {
        // A file that is not a drawing database gets its own wording and exit kExitNegative (1).
        // Other failures give kExitBadInput (2). Both messages say the drawings were not changed.
        const bool refused = restored.error().kind == MaintenanceError::Kind::NotADrawingDatabase;
        context.err << "tesseron-cli: "
                    << (refused ? "refused, not a drawing database backup: " : "the restore failed: ")
                    << restored.error().detail << "; the drawings were not changed\n";
        return refused ? kExitNegative : kExitBadInput;
    }
    return kExitSuccess;
}

}  // namespace tesseron::cli
