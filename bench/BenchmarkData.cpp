/*
 * Builds the benchmarks' inputs from a game's shipped drawing history. ShippedDrawings opens a
 * throwaway drawing database in a temporary folder, reads the game's drawings (newest first),
 * closes the store and removes the folder. AutomaticSchemeInput turns those drawings into number
 * lists, takes the newest as the repeat reference and feeds the scheme the same lists oldest
 * first. ShippedDrawingsOldestFirst reverses the drawings before converting them. A failure to
 * open the database, or a game with no drawings, ends the process with exit status 2.
 */
#include "BenchmarkData.h"

#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "filter/core/AutomaticScheme.h"
#include "filter/core/DrawingPositions.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tesseron::bench {

namespace {
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "tesseron-bench: %s\n", message.c_str());
    std::exit(2);
}

std::vector<DrawRecord> ShippedDrawings(std::int32_t cpid) {
    // The folder carries the process id, so two benchmark processes running at once never share a
    // database.
    const auto folder = std::filesystem::temp_directory_path() / ("tesseron-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "inc");
    auto database = OpenDrawDatabase(folder);
    if (!database) Fail("cannot create the drawing database: " + database.error().message);
    auto drawings = ReadDrawings(*database, cpid);
    // An empty history is treated like a failed read, since every caller needs at least one
    // drawing.
    if (!drawings || drawings->empty()) Fail("no shipped drawings of game " + std::to_string(cpid));
    std::vector<DrawRecord> result = std::move(*drawings);
    database = std::unexpected(DatabaseError{});  // closes the store before its folder goes
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
}  // namespace

RawCombinations AllPicks(int picks, int match) {
    std::vector<std::int16_t> picked;
    // For picks 49 this is the numbers 1 to 49, from which FullCombination takes every group of
    // `match`.
    for (int number = 1; number <= picks; ++number) picked.push_back(static_cast<std::int16_t>(number));
    return RawCombinations::FullCombination(std::move(picked), match);
}

FilterInput AutomaticSchemeInput(std::int32_t historyGame, int from, int match) {
    const std::vector<DrawRecord> newestFirst = ShippedDrawings(historyGame);
    FilterInput input;
    input.from = from;
    input.match = match;
    input.history = DrawingPositions(newestFirst, match);
    // The history is in newest-first order here, so its front is the newest drawing.
    input.reference = input.history.front();
    // The scheme takes its drawings oldest first, so it gets a reversed copy while `history` stays
    // newest first.
    std::vector<TicketNumbers> oldestFirst(input.history.rbegin(), input.history.rend());
    AutomaticScheme(input.settings, oldestFirst, from, match);
    return input;
}

std::vector<TicketNumbers> ShippedDrawingsOldestFirst(std::int32_t historyGame, int match) {
    const std::vector<DrawRecord> newestFirst = ShippedDrawings(historyGame);
    const std::vector<DrawRecord> oldestFirst(newestFirst.rbegin(), newestFirst.rend());
    return DrawingPositions(oldestFirst, match);
}

}  // namespace tesseron::bench
