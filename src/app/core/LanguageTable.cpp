/*
 * Loads the INI language table into a map keyed by lower-cased section and key, then looks texts
 * up with fallbacks and a character limit. Load and FromText both fill the map through ParseInto,
 * which sets the parser's options before every parse. LookupText reads the map. HasKey lets
 * callers test for a key before they rely on the key-as-text fallback.
 */
#include "app/core/LanguageTable.h"

#include <ini.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tesseron {

namespace {

// The cast to unsigned char keeps bytes above 127, such as UTF-8 parts, valid arguments for
// std::tolower.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& character : lowered) {
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return lowered;
}

// A newline cannot occur in an INI section or key, so "a"+"bc" and "ab"+"c" give different
// entries.
std::string EntryKey(std::string_view section, std::string_view key) { return Lowered(section) + '\n' + Lowered(key); }

int StoreEntry(void* user, const char* section, const char* name, const char* value) {
    auto& texts = *static_cast<std::map<std::string, std::string>*>(user);
    // The first definition of a key wins, as the platform's profile reader did.
    texts.emplace(EntryKey(section, name), value);
    // Returning nonzero tells the parser to go on with the next line.
    return 1;
}

bool ParseInto(const std::string& text, std::map<std::string, std::string>& texts) {
    // Texts may hold ';' and be longer than the parser's default line; no value spans lines.
    ini_allow_inline_comments = false;
    // Inline comments off keeps a ';' inside a text; the long line limit with reallocation lets
    // long texts through whole.
    ini_allow_multiline = false;
    ini_use_stack = false;
    ini_allow_realloc = true;
    ini_max_line = 64 * 1024;
    // A positive result, the line of the first error, still counts as parsed; only a negative one
    // is a failure.
    return ini_parse_string(text.c_str(), StoreEntry, &texts) >= 0;
}

}  // namespace

// Character length is read from the lead byte: 0xF0 and up is four bytes, 0xE0 three, 0xC0 two,
// and any other byte one. With a limit of 1, "éa" (C3 A9 61) gives "é".
std::string CutToCharacters(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    std::size_t position = 0;
    while (position < text.size() && characters < limit) {
        const auto lead = static_cast<unsigned char>(text[position]);
        std::size_t length = 1;
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        position += length;
        ++characters;
    }
    // The min keeps a cut-off last sequence from reaching past the end of the text.
    return std::string(text.substr(0, std::min(position, text.size())));
}

LanguageTable LanguageTable::Load(const std::filesystem::path& programFolder) {
    LanguageTable table;
    std::error_code error;
    bool found = false;
    // The exact name must be listed: a RES.DLL does not count, even where names ignore case.
    for (const auto& entry : std::filesystem::directory_iterator(programFolder, error)) {
        // Comparing the listed filename exactly makes letter case matter even on file systems that
        // ignore it; an unreadable folder lists nothing.
        if (entry.path().filename() == std::filesystem::path(std::string(kLanguageTableName))) {
            found = entry.is_regular_file(error);
            break;
        }
    }
    // Without the file, exists_ stays false and every lookup gives "Unknow".
    if (!found) return table;
    std::ifstream file(programFolder / std::string(kLanguageTableName), std::ios::binary);
    if (!file) return table;
    std::stringstream content;
    content << file.rdbuf();
    // Set before parsing, so a file that parses badly still counts as existing, and its missing
    // keys read as themselves.
    table.exists_ = true;
    ParseInto(content.str(), table.texts_);
    return table;
}

LanguageTable LanguageTable::FromText(std::string_view iniText) {
    LanguageTable table;
    table.exists_ = true;
    ParseInto(std::string(iniText), table.texts_);
    return table;
}

std::string LanguageTable::LookupText(std::string_view section, std::string_view key) const {
    if (!exists_) return std::string(kMissingTableText);
    const auto found = texts_.find(EntryKey(section, key));
    const std::string_view text = found != texts_.end() ? std::string_view(found->second) : key;
    // The limit applies to the key fallback as well as to stored texts.
    return CutToCharacters(text, kLanguageTextLimit);
}

bool LanguageTable::HasKey(std::string_view section, std::string_view key) const {
    // There is no exists_ check here; a missing table has an empty map and answers false.
    return texts_.contains(EntryKey(section, key));
}

}  // namespace tesseron
