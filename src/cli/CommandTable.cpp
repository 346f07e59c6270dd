#include "cli/Commands.h"

namespace tesseron::cli {

const std::vector<CommandEntry>& CommandTable() {
    static const std::vector<CommandEntry> table{
        {"games", "", RunGamesCommand},
        {"draws", "--game ID [--last N]", RunDrawsCommand},
        {"wheel", "--list ComboN --item K --numbers \"N N ...\"", RunWheelCommand},
        {"verify", "--numbers \"N N ...\" --a A --b B FILE", RunVerifyCommand},
    };
    return table;
}

}  // namespace tesseron::cli
