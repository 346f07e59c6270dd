#pragma once
// The commands of tesseron-cli. Each one lives in its own file, takes its options from the
// argument list and returns the process exit status.

#include "cli/ArgumentList.h"
#include "cli/CommandContext.h"

#include <iosfwd>
#include <string>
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
int RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& defaultFolder,
           std::ostream& out, std::ostream& err, const ScriptFetch& fetchScript = {});

int RunGamesCommand(CommandContext& context, ArgumentList& arguments);
int RunDrawsCommand(CommandContext& context, ArgumentList& arguments);
int RunWheelCommand(CommandContext& context, ArgumentList& arguments);
int RunVerifyCommand(CommandContext& context, ArgumentList& arguments);
int RunCombineCommand(CommandContext& context, ArgumentList& arguments);
int RunAutoschemeCommand(CommandContext& context, ArgumentList& arguments);
int RunBackupCommand(CommandContext& context, ArgumentList& arguments);
int RunRestoreCommand(CommandContext& context, ArgumentList& arguments);
int RunUpdateScriptCommand(CommandContext& context, ArgumentList& arguments);
int RunUpdateCommand(CommandContext& context, ArgumentList& arguments);

}  // namespace tesseron::cli
