#include "smart/core/TicketLineReader.h"

#include "filter/core/BitCountingKernel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstring>

namespace tesseron {

namespace {
bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// The mask of the line text [begin, end), line end excluded; see kIrregularLine.
std::uint64_t LineMask(const char* begin, const char* end) {
    if (end != begin && end[-1] == '\r') --end;
    // The ticket text starts after the first ")". The save commands begin every line with
    // "(n)", found without a search; any other line is searched.
    const char* at = begin;
    if (at != end && *at == '(') {
        ++at;
        while (at != end && IsDigit(*at)) ++at;
        if (at == end || *at != ')')
            at = static_cast<const char*>(std::memchr(begin, ')', static_cast<std::size_t>(end - begin)));
    } else {
        at = static_cast<const char*>(std::memchr(begin, ')', static_cast<std::size_t>(end - begin)));
    }
    at = at == nullptr ? begin : at + 1;
    std::uint64_t mask = 0;
    bool anyNumber = false;
    while (at != end) {
        const char character = *at;
        if (character == ' ') {
            ++at;
            continue;
        }
        if (character == '+') break;  // the bonus part is not the ticket's
        if (!IsDigit(character)) return kIrregularLine;
        int value = character - '0';
        ++at;
        if (at != end && IsDigit(*at)) value = value * 10 + (*at++ - '0');
        if (at != end && *at != ' ' && *at != '+') return kIrregularLine;
        if (value > 62) return kIrregularLine;
        const std::uint64_t bit = std::uint64_t{1} << value;
        if ((mask & bit) != 0) return kIrregularLine;
        mask |= bit;
        anyNumber = true;
    }
    return anyNumber ? mask : std::uint64_t{1};  // an empty ticket text is the one number 0
}

// The bit of each two-digit number 00..62 by its two bytes as they lie in memory, read as
// one 16-bit word; every other pair of bytes has no bit.
const std::uint64_t* PairBits() {
    static const auto* const table = [] {
        static std::uint64_t bits[65536];
        for (unsigned value = 0; value <= 62; ++value) {
            const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
            std::uint16_t pair = 0;
            std::memcpy(&pair, digits, sizeof pair);
            bits[pair] = std::uint64_t{1} << value;
        }
        return bits;
    }();
    return table;
}

// The line from `at` to its "\n" at `lineEnd` if it has the form the save commands write,
// "(n) dd dd ... dd" with up to eight distinct two-digit numbers 00..62: its mask. Reads at
// most 48 bytes from `at`, which the caller has; `pairBits` is PairBits().
bool PlainLine(const char* at, const char* lineEnd, const std::uint64_t* pairBits, std::uint64_t& mask) {
    if (*at != '(') return false;
    ++at;
    // Up to ten digits (more than a file under 4 GiB has lines); a longer number is left to
    // the general reading, which keeps the groups below within the 48 bytes.
    const char* const digitsEnd = at + 10;
    if constexpr (std::endian::native == std::endian::little) {
        // The line number's digits eight bytes at a time: the high bit of a byte's lane is set
        // where the byte is not a digit (at or above 0x80, below '0' or above '9').
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        const std::uint64_t low = word & kLow7;
        const std::uint64_t notDigit = (~(low + 0x5050505050505050ULL) | (low + 0x4646464646464646ULL) | word) & kHigh;
        at += notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
    }
    while (IsDigit(*at)) {
        if (++at == digitsEnd) return false;
    }
    if (*at++ != ')') return false;
    // The groups " dd" fill the line up to its line end: their count follows from the length.
    const char* const textEnd = lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
    const auto length = static_cast<std::size_t>(textEnd - at);
    constexpr std::uint32_t kGroupLengths = 0x1249248;  // 3, 6, .., 24
    if (length > 24 || ((kGroupLengths >> length) & 1) == 0) return false;
    const std::size_t groups = length / 3;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const auto blanks =
        static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), blank))) |
        static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16)), blank)))
            << 16;
    constexpr std::uint32_t kBlankPlaces = 0x249249;  // bytes 0, 3, .., 21
    const std::uint32_t wanted = kBlankPlaces & ((std::uint32_t{1} << length) - 1);
    if ((blanks & wanted) != wanted) return false;
#else
    for (std::size_t group = 0; group < groups; ++group) {
        if (at[3 * group] != ' ') return false;
    }
#endif
    // Each group's two digits name their bit in one look-up; a pair that is not two digits,
    // or a number over 62, has none, as a number written twice adds none: either way the
    // line has fewer bits than groups.
    std::uint64_t bits = 0;
#pragma GCC unroll 8
    for (std::size_t group = 0; group < 8; ++group) {
        if (group < groups) {
            std::uint16_t pair = 0;
            std::memcpy(&pair, at + 3 * group + 1, sizeof pair);
            bits |= pairBits[pair];
        }
    }
    if (static_cast<std::size_t>(std::popcount(bits)) != groups) return false;
    mask = bits;
    return true;
}

// Bit i set where at[i] is a line end, for i < 64.
std::uint64_t LineEnds(const char* at) {
#if defined(__SSE2__)
    const __m128i lineEnd = _mm_set1_epi8('\n');
    std::uint64_t ends = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
        ends |=
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnd))))
            << (16 * part);
    }
    return ends;
#else
    std::uint64_t ends = 0;
    for (int i = 0; i < 64; ++i) ends |= static_cast<std::uint64_t>(at[i] == '\n') << i;
    return ends;
#endif
}

}  // namespace

std::uint64_t TicketLineMask(std::string_view line) { return LineMask(line.data(), line.data() + line.size()); }

// Compiled for processors with a popcount (and one-step variable shifts) too, like the
// filter's loops: the parse of a plain line is a few dozen instructions, so each counts.
TESSERON_BIT_COUNTING_KERNEL
std::size_t ReadTicketLines(std::string_view text, TicketLinesOut& out) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* lineStart = begin;
    constexpr std::ptrdiff_t kPlainReach = 48;
    constexpr std::size_t kBlock = 64;
    // The line ends are found 64 bytes at a time, apart from the reading of the lines: the next
    // line's start then waits on no line's parse, and the parses of several lines overlap.
    const char* block = lineStart;
    const std::uint64_t* const pairBits = PairBits();
    std::uint32_t* endOut = out.ends + out.written;
    std::uint64_t* maskOut = out.masks + out.written;
    // Whole blocks while the room lasts; a block has at most kBlock line ends.
    if (out.room - out.written >= kBlock) {
        std::uint64_t* const maskLimit = out.masks + out.room - kBlock;
        for (; end - block >= static_cast<std::ptrdiff_t>(kBlock) && maskOut <= maskLimit; block += kBlock) {
            for (std::uint64_t ends = LineEnds(block); ends != 0; ends &= ends - 1) {
                const char* const lineEnd = block + std::countr_zero(ends);
                std::uint64_t mask = 0;
                if (end - lineStart < kPlainReach || !PlainLine(lineStart, lineEnd, pairBits, mask))
                    mask = LineMask(lineStart, lineEnd);
                *maskOut++ = mask;
                lineStart = lineEnd + 1;
                *endOut++ = static_cast<std::uint32_t>(lineStart - begin);
            }
        }
    }
    out.written = static_cast<std::size_t>(maskOut - out.masks);
    // The last bytes, or the last room, a line at a time.
    while (out.written < out.room) {
        const char* const lineEnd =
            static_cast<const char*>(std::memchr(block, '\n', static_cast<std::size_t>(end - block)));
        if (lineEnd == nullptr) break;
        out.masks[out.written] = LineMask(lineStart, lineEnd);
        lineStart = lineEnd + 1;
        out.ends[out.written++] = static_cast<std::uint32_t>(lineStart - begin);
        block = lineStart;
    }
    return static_cast<std::size_t>(lineStart - begin);
}

}  // namespace tesseron
