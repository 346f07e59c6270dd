// The language table res.dll: an INI file anyone can edit.

#include "FuzzTarget.h"
#include "app/core/LanguageTable.h"

namespace tesseron::fuzz {

void FuzzOneInput(std::span<const std::uint8_t> input) {
    const LanguageTable table = LanguageTable::FromText(AsText(input));
    for (const char* section : {"English", "chinese", "PORTUGAL", ""}) {
        for (const char* key : {"message3", "frmmain", "CmdZuhe", "", "a"}) {
            const std::string text = table.LookupText(section, key);
            // Cut once, a text stays as it is: never longer than 254 characters (as the cut counts
            // them, lead byte by lead byte, also in text that is not valid UTF-8).
            if (CutToCharacters(text, kLanguageTextLimit) != text || text.size() > 4 * kLanguageTextLimit) {
                FuzzFailure("a text longer than 254 characters");
            }
            (void)table.HasKey(section, key);
        }
    }
}

}  // namespace tesseron::fuzz
