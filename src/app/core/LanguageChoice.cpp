/*
 * Reads, writes and normalizes the interface language kept as the first line of language.ini in
 * the program folder.
 */
#include "app/core/LanguageChoice.h"

#include "common/ReplaceFile.h"

#include <fstream>

namespace tesseron {

namespace {
std::filesystem::path ChoiceFile(const std::filesystem::path& programFolder) { return programFolder / "language.ini"; }
}  // namespace

std::string LoadLanguageChoice(const std::filesystem::path& programFolder) {
    std::ifstream file(ChoiceFile(programFolder));
    std::string line;
    // A missing file or an empty first read gives an empty string, which NormalizedLanguage turns
    // into English.
    if (!file || !std::getline(file, line)) return {};
    // Strips the CR left by the CR LF line end that SaveLanguageChoice writes.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void SaveLanguageChoice(const std::filesystem::path& programFolder, std::string_view language) {
    // Failures are ignored, as before; the helper makes sure one never empties the old choice.
    (void)ReplaceFileText(ChoiceFile(programFolder), std::string(language) + "\r\n");
}

// The match is exact and case-sensitive, so "chinese" becomes English.
std::string NormalizedLanguage(std::string_view stored) {
    if (stored == kPortugal) return std::string(kPortugal);
    if (stored == kChinese) return std::string(kChinese);
    return std::string(kEnglish);
}

}  // namespace tesseron
