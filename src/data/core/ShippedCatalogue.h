#pragma once
// The games a new drawing database starts with. Compiled in, so that the program and the
// command-line tool create identical stores from nothing but the executable.

#include <cstdint>
#include <span>

namespace tesseron {

struct ShippedGame {
    std::int32_t cpid;
    const char* cpname;
    std::int16_t from;
    std::int16_t match;
    std::int16_t powerball;
};

std::span<const ShippedGame> ShippedCatalogue();

}  // namespace tesseron
