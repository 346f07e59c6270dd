#include "cli/Commands.h"

namespace tesseron::cli {

const std::vector<CommandEntry>& CommandTable() {
    static const std::vector<CommandEntry> table{
        {"games", "", RunGamesCommand},
    };
    return table;
}

}  // namespace tesseron::cli
