/*
 * Reads, checks, wheels and writes the scrambled WheelTable matrix files. ReadLines splits a file
 * into raw lines, and ReadWheelTable unscrambles each non-empty one, splits it with LineValues and
 * checks it, stopping at the first bad line. WheelTicketLines then maps the positions onto the
 * player's numbers, and WheelFromTable chains the two, taking the wheel size from the numbers
 * given. CountWheelTableTickets, WheelTableLine and WriteWheelTable count and write the same
 * format.
 */
#include "combos/core/WheelTable.h"

#include "common/NumberText.h"
#include "common/ReplaceFile.h"
#include "common/ShiftUnscramble.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tesseron {

namespace {

// generic_string writes the path with forward slashes on every platform, so messages read alike.
std::string FileText(const std::filesystem::path& file) { return file.generic_string(); }

WheelTableError CannotRead(const std::filesystem::path& file) {
    return {WheelTableProblem::kCannotRead, file, 0, "cannot read the wheeling matrix file " + FileText(file)};
}

WheelTableError LineError(WheelTableProblem problem, const std::filesystem::path& file, int lineNumber,
                          const std::string& what) {
    return {problem, file, lineNumber,
            "line " + std::to_string(lineNumber) + " of the wheeling matrix file " + FileText(file) + " " + what};
}

// The raw lines of a file, CR LF or LF ended; a last line without an ending counts too.
std::expected<std::vector<std::string>, WheelTableError> ReadLines(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload keeps a missing or unreachable file from throwing; it becomes
    // kCannotRead instead.
    if (!std::filesystem::is_regular_file(file, error)) return std::unexpected(CannotRead(file));
    // Binary mode keeps the CR bytes, so CR LF is stripped below by hand, the same way on every
    // platform.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::unexpected(CannotRead(file));
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    if (stream.bad()) return std::unexpected(CannotRead(file));
    const std::string text = buffer.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline ends the loop without adding an empty line, while "a\n\nb" yields "a", ""
    // and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The values of one unscrambled line after its marker, split as ShuangIn splits them: the
// text before each comma is a value, the text after it is trimmed of blanks and split on.
std::vector<int> LineValues(std::string_view rest) {
    std::vector<int> values;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view value = comma == std::string_view::npos ? rest : rest.substr(0, comma);
        // Values past kWheelTableMaxValues are still walked over, so the loop always ends at the
        // last comma: "1,2, 3" gives 1, 2, 3.
        if (static_cast<int>(values.size()) < kWheelTableMaxValues) values.push_back(LeadingInt16(value));
        if (comma == std::string_view::npos) break;
        rest = TrimBlanks(rest.substr(comma + 1));
    }
    return values;
}

void SelectionSortAscending(std::vector<std::int16_t>& numbers) {
    // A plain selection sort, ascending, of the few numbers of one ticket.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            if (numbers[j] < numbers[smallest]) smallest = j;
        }
        std::swap(numbers[i], numbers[smallest]);
    }
}

}  // namespace

std::expected<std::vector<std::vector<int>>, WheelTableError> ReadWheelTable(const std::filesystem::path& file,
                                                                             int ticketSize, int wheelSize) {
    auto lines = ReadLines(file);
    if (!lines) return std::unexpected(lines.error());
    std::vector<std::vector<int>> tickets;
    // Every line, empty ones too, advances the count, so an error's line number is that line's
    // number in the file.
    int lineNumber = 0;
    for (const std::string& scrambled : *lines) {
        ++lineNumber;
        if (scrambled.empty()) continue;
        const std::string line = ShiftUnscramble(scrambled, kWheelTableShift);
        const std::string_view rest = std::string_view(line).substr(1);
        // A line holding only its marker or blanks yields no values and so fails the short-line
        // check below.
        std::vector<int> values = TrimBlanks(rest).empty() ? std::vector<int>{} : LineValues(rest);
        if (static_cast<int>(values.size()) < ticketSize) {
            return std::unexpected(LineError(WheelTableProblem::kShortLine, file, lineNumber,
                                             "holds fewer than " + std::to_string(ticketSize) + " positions"));
        }
        // Only the first T values count; any further ones, up to the cap of nine, are dropped
        // without being checked.
        values.resize(static_cast<std::size_t>(ticketSize));
        for (int position : values) {
            if (position < 1 || position > wheelSize) {
                return std::unexpected(LineError(WheelTableProblem::kPositionOutOfRange, file, lineNumber,
                                                 "names position " + std::to_string(position) + ", outside 1.." +
                                                     std::to_string(wheelSize)));
            }
        }
        // Duplicates are found on a sorted copy, so the ticket keeps the order its line gives.
        std::vector<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
            return std::unexpected(
                LineError(WheelTableProblem::kRepeatedPosition, file, lineNumber, "names a position twice"));
        }
        tickets.push_back(std::move(values));
    }
    return tickets;
}

std::vector<std::string> WheelTicketLines(std::span<const std::vector<int>> tickets,
                                          std::span<const std::int16_t> wheelNumbers) {
    std::vector<std::string> lines;
    lines.reserve(tickets.size());
    int counter = 1;
    for (const std::vector<int>& positions : tickets) {
        std::vector<std::int16_t> numbers;
        // Position p takes slot p - 1: positions {3, 1} over numbers {7, 12, 4} give 4 and 7,
        // sorted and written as "(1) 04 07".
        for (int position : positions) numbers.push_back(wheelNumbers[static_cast<std::size_t>(position - 1)]);
        SelectionSortAscending(numbers);
        std::string line = "(";
        line += std::to_string(counter);
        line += ") ";
        for (std::int16_t number : numbers) {
            line += TwoDigit(number);
            line += ' ';
        }
        // Trimming drops the blank left after the last number.
        lines.emplace_back(TrimBlanks(line));
        ++counter;
    }
    return lines;
}

std::expected<std::vector<std::string>, WheelTableError> WheelFromTable(const std::filesystem::path& file,
                                                                        int ticketSize,
                                                                        std::span<const std::int16_t> wheelNumbers) {
    // The wheel size is the count of numbers given, so every position ReadWheelTable lets through
    // indexes into wheelNumbers.
    auto tickets = ReadWheelTable(file, ticketSize, static_cast<int>(wheelNumbers.size()));
    if (!tickets) return std::unexpected(tickets.error());
    return WheelTicketLines(*tickets, wheelNumbers);
}

std::expected<int, WheelTableError> CountWheelTableTickets(const std::filesystem::path& file) {
    auto lines = ReadLines(file);
    if (!lines) return std::unexpected(lines.error());
    // Only non-empty lines are counted; their contents are neither unscrambled nor checked here.
    return static_cast<int>(
        std::count_if(lines->begin(), lines->end(), [](const std::string& line) { return !line.empty(); }));
}

std::string WheelTableLine(std::span<const int> positions) {
    // Positions {1, 2, 3} become "@1,2,3" before the shift is applied.
    std::string line(1, kWheelTableMarker);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) line += ',';
        line += std::to_string(positions[i]);
    }
    return ShiftScramble(line, kWheelTableShift);
}

std::expected<void, WheelTableError> WriteWheelTable(const std::filesystem::path& file,
                                                     std::span<const std::vector<int>> tickets) {
    auto written = ReplaceFile(file, [&](std::ostream& stream) {
        // Every line, the last one too, ends with CR LF; the callback returns the stream's state
        // after writing, so a failed write is reported as failure.
        for (const std::vector<int>& positions : tickets) stream << WheelTableLine(positions) << "\r\n";
        return static_cast<bool>(stream);
    });
    // The message of a write failure is the one ReplaceFile returned; no line number applies.
    if (!written) return std::unexpected(WheelTableError{WheelTableProblem::kCannotWrite, file, 0, written.error()});
    return {};
}

}  // namespace tesseron
