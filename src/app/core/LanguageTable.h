#pragma once
// The language table "res.dll" beside the program: an INI file with one section per
// language ("English", "Chinese", "Portugal") and key = text lines. Captions are looked up by
// control name, messages by fixed keys.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tesseron {

inline constexpr std::string_view kLanguageTableName = "res.dll";
inline constexpr std::string_view kMissingTableText = "Unknow";
inline constexpr std::size_t kLanguageTextLimit = 254;  // characters, not bytes

class LanguageTable {
public:
    // Reads the table of the program folder. The table exists only when the folder holds a
    // file named exactly "res.dll", letter case included.
    static LanguageTable Load(const std::filesystem::path& programFolder);
    // A table read from text (tests and tools).
    static LanguageTable FromText(std::string_view iniText);
    // No table at all: every lookup reads "Unknow".
    static LanguageTable Missing() { return LanguageTable(); }

    bool Exists() const { return exists_; }

    // The text of `key` in `section`; the key itself when the key or the section is missing,
    // "Unknow" when there is no table. Section and key ignore letter case; texts are cut to
    // 254 characters.
    std::string LookupText(std::string_view section, std::string_view key) const;

    // Whether the section carries the key (the check that no control lacks its caption).
    bool HasKey(std::string_view section, std::string_view key) const;

private:
    bool exists_ = false;
    // Lower-cased "section\nkey" -> text.
    std::map<std::string, std::string> texts_;
};

// The first `limit` characters of UTF-8 text (a character is never cut in half).
std::string CutToCharacters(std::string_view text, std::size_t limit);

}  // namespace tesseron
