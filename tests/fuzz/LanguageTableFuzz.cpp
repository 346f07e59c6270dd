// The language table res.dll: an INI file anyone can edit.

#include "FuzzTarget.h"
#include "app/core/LanguageTable.h"

namespace tesseron::fuzz {

namespace {
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}
}  // namespace

void FuzzOneInput(std::span<const std::uint8_t> input) {
    const LanguageTable table = LanguageTable::FromText(AsText(input));
    for (const char* section : {"English", "chinese", "PORTUGAL", ""}) {
        for (const char* key : {"message3", "frmmain", "CmdZuhe", "", "a"}) {
            const std::string text = table.LookupText(section, key);
            if (CharacterCount(text) > kLanguageTextLimit) FuzzFailure("a text longer than 254 characters");
            (void)table.HasKey(section, key);
        }
    }
}

}  // namespace tesseron::fuzz
