#pragma once
// Reading the lines of a ticket file into number masks: the mask of a line whose ticket
// numbers (as TicketNumbersText and VisitTicketNumbers read them) are distinct numbers 0..62
// written with one or two digits has bit v for number v, so that checking a line against a
// drawing is a bit count. Any other line (a repeated number, a larger one, a piece that is not
// plain digits) gets kIrregularLine alone and needs the general reading.
//
// The lines the save commands write, "(n) dd dd ... dd", are read with a few vector
// instructions each; the line ends are found 64 bytes at a time.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tesseron {

inline constexpr std::uint64_t kIrregularLine = std::uint64_t{1} << 63;

// A line as the check lists it: without its line end and the blanks around it.
inline std::string_view TicketLineText(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line;
}

// The mask of one line's text, its line end excluded (a "\r" before it is dropped).
std::uint64_t TicketLineMask(std::string_view line);

// Where ReadTicketLines writes: per line, the offset just past its "\n" in the text read, and
// its mask; `room` lines at most.
struct TicketLinesOut {
    std::uint32_t* ends = nullptr;
    std::uint64_t* masks = nullptr;
    std::size_t room = 0;
    std::size_t written = 0;
};

// Reads the lines of `text` (which starts at a line start) that end inside it, until no line
// end is left or `out` has no room for another one. Returns the bytes consumed: the start of
// the first line not read. `text` must be smaller than 4 GiB.
std::size_t ReadTicketLines(std::string_view text, TicketLinesOut& out);

}  // namespace tesseron
