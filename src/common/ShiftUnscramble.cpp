/*
 * Scrambles and unscrambles by opposite shifts of every byte, modulo 256.
 */
#include "common/ShiftUnscramble.h"

namespace tesseron {

namespace {
std::string Shifted(std::string_view text, int shift) {
    std::string result(text);
    for (char& character : result) {
        const int code = static_cast<unsigned char>(character);
        // Adding 256 keeps a negative remainder in range: byte 3 shifted by -5 gives -2, then 254.
        character = static_cast<char>(static_cast<unsigned char>(((code + shift) % 256 + 256) % 256));
    }
    return result;
}
}  // namespace

std::string ShiftUnscramble(std::string_view text, int k) { return Shifted(text, -k); }
std::string ShiftScramble(std::string_view text, int k) { return Shifted(text, k); }

}  // namespace tesseron
