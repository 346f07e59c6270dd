#pragma once
// The light scrambling of the wheeling-matrix files and of the stored update addresses:
// every byte is shifted by a fixed whole number k. Not security, only a guard against
// casual editing; each use keeps its own k.

#include <string>
#include <string_view>

namespace tesseron {

// Every byte lowered by k (modulo 256, so no byte can fall outside a byte).
std::string ShiftUnscramble(std::string_view text, int k);

// The inverse: every byte raised by k. Used by the tools that write scrambled files.
std::string ShiftScramble(std::string_view text, int k);

}  // namespace tesseron
