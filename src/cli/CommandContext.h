#pragma once
// What every command of the command-line tool receives: the program folder whose stores it
// works on, the folder of the files shipped with the tool, and the two output streams. Results
// go to `out`, one summary or error line to `err`.

#include "maintenance/core/ScriptFetch.h"
#include "print/core/PrintDocument.h"

#include <filesystem>
#include <ostream>
#include <string_view>

namespace tesseron::cli {

struct CommandContext {
    std::filesystem::path programFolder;
    // The executable's own folder. `--folder` may name a fresh folder that holds only the
    // stores; read-only shipped files (the wheeling matrices) are looked up here when the
    // program folder lacks them.
    std::filesystem::path shippedFolder;
    std::ostream& out;
    std::ostream& err;
    // Empty when the tool was built without a downloader.
    ScriptFetch fetchScript = {};
    // Empty when the tool was built without the page painting (`print` is refused).
    PrintPdfWriter printPdf = {};
    // The command being run and its arguments as the usage text shows them.
    std::string_view commandName = {};
    std::string_view commandUsage = {};
};

// Writes the running command's usage line to `err` and returns kExitBadInput.
int UsageError(CommandContext& context);

// Exit statuses shared by every command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitNegative = 1;     // a well-formed question answered "no", e.g. a wheel with holes
inline constexpr int kExitBadInput = 2;     // usage errors, unknown games, unreadable files
inline constexpr int kExitCancelled = 130;  // Ctrl+C, as a shell reports a command it interrupted

}  // namespace tesseron::cli
