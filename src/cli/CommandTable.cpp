#include "cli/Commands.h"

namespace tesseron::cli {

const std::vector<CommandEntry>& CommandTable() {
    static const std::vector<CommandEntry> table{
        {"games", "", RunGamesCommand},
        {"draws", "--game ID [--last N]", RunDrawsCommand},
    };
    return table;
}

}  // namespace tesseron::cli
