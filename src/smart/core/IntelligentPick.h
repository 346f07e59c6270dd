#pragma once
// The intelligent pick: candidate numbers for the next drawing from the six numbers of one
// past drawing, out of the lines of the spiral board that hold two or more of them and the
// distances between them, with the fixed corrections for some issues.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

inline constexpr int kSpiralLines = 16;

// The 16 lines of the spiral board (rows 1..8, then columns 1..8 read from the bottom up).
const std::array<std::vector<std::int16_t>, kSpiralLines>& SpiralBoardLines();

struct IntelligentPickLists {
    std::vector<std::int16_t> lines;        // the line list, after the issue corrections
    std::vector<std::int16_t> differences;  // the difference list, after the issue corrections
    std::vector<std::int16_t> result;       // the merge: ascending, each once, none above from
};

// `base`: Text9(1)..Text9(6) read as whole numbers (0 for an empty box). `issue`: the trimmed
// text of Text9(0). A correction that would reach outside the line list skips that one edit,
// and a length that would fall below 0 becomes 0.
IntelligentPickLists IntelligentPick(const std::array<std::int16_t, 6>& base, std::string_view issue, int from);

// Text16: the count, a blank, message26, CR LF, then the numbers in plain decimal.
std::string IntelligentPickText(const std::vector<std::int16_t>& result, std::string_view numbersWord);

}  // namespace tesseron
