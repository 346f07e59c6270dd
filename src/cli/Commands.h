#pragma once
// The commands of tesseron-cli. Each one lives in its own file, takes its options from the
// argument list and returns the process exit status.

#include "cli/ArgumentList.h"
#include "cli/CommandContext.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace tesseron::cli {

using CommandFunction = int (*)(CommandContext& context, ArgumentList& arguments);

struct CommandEntry {
    const char* name;
    const char* usage;  // the arguments after the command name, for the usage text
    CommandFunction run;
};

// Every command, in the order the usage text lists them.
const std::vector<CommandEntry>& CommandTable();

// The whole tool: `[--folder DIR] COMMAND ...`. `defaultFolder` is the executable's folder.
// `fetchScript` serves `update --url`; without it that option is refused.
int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder, std::ostream& out,
           std::ostream& err, const ScriptFetch& fetchScript = {}, const PrintPdfWriter& printPdf = {});
// The same, with the stores and the shipped files in different folders (an installed package):
// `storeFolder` is used unless `--folder` names another one, and is created when missing.
int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& storeFolder,
           const std::filesystem::path& shippedFolder, std::ostream& out, std::ostream& err,
           const ScriptFetch& fetchScript = {}, const PrintPdfWriter& printPdf = {});

int RunGamesCommand(CommandContext& context, ArgumentList& arguments);
int RunDrawsCommand(CommandContext& context, ArgumentList& arguments);
int RunWheelCommand(CommandContext& context, ArgumentList& arguments);
int RunVerifyCommand(CommandContext& context, ArgumentList& arguments);
int RunMakeWheelCommand(CommandContext& context, ArgumentList& arguments);
int RunRepairCommand(CommandContext& context, ArgumentList& arguments);
int RunCombineCommand(CommandContext& context, ArgumentList& arguments);
int RunAutoschemeCommand(CommandContext& context, ArgumentList& arguments);
int RunExportCommand(CommandContext& context, ArgumentList& arguments);
int RunImportCommand(CommandContext& context, ArgumentList& arguments);
int RunTableCommand(CommandContext& context, ArgumentList& arguments);
int RunAddCommand(CommandContext& context, ArgumentList& arguments);
int RunDeleteCommand(CommandContext& context, ArgumentList& arguments);
int RunHotColdCommand(CommandContext& context, ArgumentList& arguments);
int RunStatsCommand(CommandContext& context, ArgumentList& arguments);
int RunSmartPickCommand(CommandContext& context, ArgumentList& arguments);
int RunMediaCommand(CommandContext& context, ArgumentList& arguments);
int RunCheckCommand(CommandContext& context, ArgumentList& arguments);
int RunPrintCommand(CommandContext& context, ArgumentList& arguments);
// The English texts the print command paints, key and text (held against the language table).
std::vector<std::pair<std::string, std::string>> PrintCommandTexts();
int RunBacktestCommand(CommandContext& context, ArgumentList& arguments);
int RunCoverageCommand(CommandContext& context, ArgumentList& arguments);

// The English texts the check command prints, key and text (held against the language table).
std::vector<std::pair<std::string, std::string>> CheckCommandTexts();
int RunBackupCommand(CommandContext& context, ArgumentList& arguments);
int RunRestoreCommand(CommandContext& context, ArgumentList& arguments);
int RunUpdateScriptCommand(CommandContext& context, ArgumentList& arguments);
int RunUpdateCommand(CommandContext& context, ArgumentList& arguments);

}  // namespace tesseron::cli
