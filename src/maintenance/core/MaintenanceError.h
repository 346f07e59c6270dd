#pragma once
// What went wrong in a backup, a restore or an update, as a value the windows and the
// command-line tool turn into their own message.

#include <expected>
#include <string>

namespace tesseron {

struct MaintenanceError {
    enum class Kind {
        CannotReadStore,      // the live drawing database could not be opened or read
        CannotReadFile,       // the chosen backup or script could not be read
        CannotWriteFile,      // the target (backup, temporary copy, live store) could not be written
        NotADrawingDatabase,  // the chosen file is not a backup of the drawing database
        NoDrawingsForGame,    // an update script with no drawing of the game
        CannotApply,          // the store refused the update; rolled back
        Cancelled,            // the user cancelled; nothing was changed
    };
    Kind kind;
    std::string detail;  // names the file and the step, for logs and the command-line tool
};

template <typename T>
using MaintenanceResult = std::expected<T, MaintenanceError>;

}  // namespace tesseron
