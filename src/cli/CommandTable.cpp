#include "cli/Commands.h"

namespace tesseron::cli {

const std::vector<CommandEntry>& CommandTable() {
    static const std::vector<CommandEntry> table{
        {"games", "", RunGamesCommand},
        {"draws", "--game ID [--last N]", RunDrawsCommand},
        {"wheel", "--list ComboN --item K --numbers \"N N ...\"", RunWheelCommand},
        {"verify", "--numbers \"N N ...\" --a A --b B FILE", RunVerifyCommand},
        {"combine",
         "--game ID --numbers \"N N ...\" [--scheme FILE.jzy] [--reference \"N N ...\"] [--bonus \"B ...\"] [--out FILE]",
         RunCombineCommand},
        {"autoscheme", "--game ID --out FILE.jzy", RunAutoschemeCommand},
        {"backup", "FILE", RunBackupCommand},
        {"restore", "FILE", RunRestoreCommand},
        {"update-script", "--game ID [--out FILE]", RunUpdateScriptCommand},
        {"update", "--game ID (--file FILE.sql | --url URL)", RunUpdateCommand},
    };
    return table;
}

}  // namespace tesseron::cli
