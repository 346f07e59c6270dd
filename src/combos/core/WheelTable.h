#pragma once
// WheelTable files: the wheeling matrices in "inc/" beside the program. One ticket a line,
// lines ended by CR LF, each line's bytes raised by kWheelTableShift. Unscrambled, a line is
// a marker character followed by comma-separated 1-based positions into the player's
// wheeled numbers, e.g. "@1,2,3,4,5,6".
//
// Reading is all or nothing: a file that cannot be read, or a line that does not name T
// distinct positions within 1..n, yields an error naming the file and the line, and no
// tickets at all, so a damaged file can never put half a wheel in front of the player.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

// The shift of the WheelTable files; every file the program ships uses it.
inline constexpr int kWheelTableShift = 17;
// The first character of every unscrambled line as our tools write it. Readers skip
// whatever character stands there.
inline constexpr char kWheelTableMarker = '@';
// A line holds at most this many values; later ones are ignored, as are values past T.
inline constexpr int kWheelTableMaxValues = 9;

enum class WheelTableProblem {
    kCannotRead,          // missing, not a file, or a read failure
    kShortLine,           // fewer than T positions on a line
    kPositionOutOfRange,  // a position below 1 or beyond the wheel size n
    kRepeatedPosition,    // the same position twice among the first T
    kCannotWrite,         // writing a new file failed; the old one, if any, is untouched
};

struct WheelTableError {
    WheelTableProblem problem;
    std::filesystem::path file;
    int lineNumber = 0;  // 1-based; 0 when the whole file is at fault
    std::string message;
};

// The tickets of a WheelTable file as positions (1-based, in the order the line gives them).
// Lines that are entirely empty, such as a blank line at the end of the file, are skipped.
std::expected<std::vector<std::vector<int>>, WheelTableError> ReadWheelTable(const std::filesystem::path& file,
                                                                             int ticketSize, int wheelSize);

// The lines ShuangIn appends to List1: positions replaced by the wheeled numbers (slot p - 1),
// each ticket sorted ascending, numbered from 1: "(1) 03 07 11 15 22 30". Every position
// must lie within wheelNumbers (ReadWheelTable makes sure of that).
std::vector<std::string> WheelTicketLines(std::span<const std::vector<int>> tickets,
                                          std::span<const std::int16_t> wheelNumbers);

// Reading and wheeling in one: the lines for List1, or the error and no lines.
std::expected<std::vector<std::string>, WheelTableError> WheelFromTable(const std::filesystem::path& file,
                                                                        int ticketSize,
                                                                        std::span<const std::int16_t> wheelNumbers);

// How many tickets a WheelTable file holds: what its list item tells the player.
std::expected<int, WheelTableError> CountWheelTableTickets(const std::filesystem::path& file);

// One scrambled line for the given positions, without its CR LF.
std::string WheelTableLine(std::span<const int> positions);

// Writes a whole WheelTable file (CR LF lines) through a temporary file and a rename, so a
// failed write never leaves a truncated matrix behind.
std::expected<void, WheelTableError> WriteWheelTable(const std::filesystem::path& file,
                                                     std::span<const std::vector<int>> tickets);

}  // namespace tesseron
