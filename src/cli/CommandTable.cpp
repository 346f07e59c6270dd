/*
 * Maps each tesseron-cli command name to the text of its arguments for the usage text and to the
 * function that runs it. CommandTable builds the vector on its first call, as a function-local
 * static, and every later call returns a reference to that same vector. C++ makes that first
 * construction thread-safe. The order of the entries is the order the usage text lists the
 * commands in, so moving an entry also moves its line in the help.
 */
#include "cli/Commands.h"

namespace tesseron::cli {

const std::vector<CommandEntry>& CommandTable() {
    // Each entry is {name, usage, function}. The usage holds only what follows the command name.
    // Adjacent string literals, as in the combine and makewheel entries, are joined into one
    // string at compile time.
    static const std::vector<CommandEntry> table{
        {"games", "", RunGamesCommand},
        {"draws", "--game ID [--last N]", RunDrawsCommand},
        {"wheel", "--list ComboN|T-A-B --item K --numbers \"N N ...\" [--game ID]", RunWheelCommand},
        {"verify", "--numbers \"N N ...\" --a A --b B FILE", RunVerifyCommand},
        {"makewheel",
         "--numbers \"N N ...\" --size K --guarantee T --if P [--key \"N ...\"] [--seconds S] [--out FILE]",
         RunMakeWheelCommand},
        {"repair", "--numbers \"N N ...\" --guarantee T --if P [--seconds S] FILE [--out FILE]", RunRepairCommand},
        {"combine",
         "--game ID --numbers \"N N ...\" [--scheme FILE.jzy] [--reference \"N N ...\"] [--bonus \"B ...\"] [--out "
         "FILE]",
         RunCombineCommand},
        {"autoscheme", "--game ID --out FILE.jzy", RunAutoschemeCommand},
        {"export", "--game ID --last N [--out FILE]", RunExportCommand},
        {"import", "--game ID [--date-order mdy|dmy|ymd] FILE", RunImportCommand},
        {"table", "--game ID --kind metrics|spread|distribution --last N", RunTableCommand},
        {"add", "--game ID --label TEXT --numbers \"N N ...\" [--bonus \"B B\"] [--date-order dmy|mdy] [--text-label]",
         RunAddCommand},
        {"delete", "--game ID --label TEXT", RunDeleteCommand},
        {"hotcold", "--game ID", RunHotColdCommand},
        {"stats", "--game ID --kind gaps|pairs|positions --last N", RunStatsCommand},
        {"smartpick", "--game ID --base \"N N N N N N\" [--issue TEXT]", RunSmartPickCommand},
        {"media", "--game ID --predictions FILE [--numbers \"N,N,...\"] [--tickets FILE] --low L --high H [--out FILE]",
         RunMediaCommand},
        {"check", "--game ID (--draw \"N N ...\" | --issue LABEL | --newest) FILE", RunCheckCommand},
        {"print", "--game ID --tickets FILE [--slips] --out FILE.pdf", RunPrintCommand},
        {"backtest", "--game ID (--scheme FILE.jzy | --automatic) --last N", RunBacktestCommand},
        {"coverage", "--game ID [--numbers \"N N ...\"] FILE", RunCoverageCommand},
        {"backup", "FILE", RunBackupCommand},
        {"restore", "FILE", RunRestoreCommand},
        {"update-script", "--game ID [--out FILE]", RunUpdateScriptCommand},
        {"update", "--game ID (--file FILE.sql | --url URL) [--replace]", RunUpdateCommand},
    };
    // The static lives until the program exits, so the returned reference stays valid for every
    // caller.
    return table;
}

}  // namespace tesseron::cli
