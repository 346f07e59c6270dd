#pragma once
// Writing the update script of a game from a store, so that anyone can publish it from a
// plain web server: two lines a drawing in label order, labels and numbers exactly as
// stored, quotes doubled, lines ended by CR LF.

#include "data/core/Database.h"

#include <cstdint>
#include <string>

namespace tesseron {

struct WrittenUpdateScript {
    std::string text;
    long drawingsWritten = 0;
    // Drawings whose texts hold a line break cannot be one line of a script; left out.
    long drawingsLeftOut = 0;
};

DbResult<WrittenUpdateScript> WriteUpdateScript(const Database& database, std::int32_t cpid);

}  // namespace tesseron
