#pragma once
// The chosen interface language, kept as the first line of "language.ini" beside the program.

#include <filesystem>
#include <string>
#include <string_view>

namespace tesseron {

inline constexpr std::string_view kEnglish = "English";
inline constexpr std::string_view kChinese = "Chinese";
inline constexpr std::string_view kPortugal = "Portugal";

// The first line of language.ini; empty when the file is missing or empty.
std::string LoadLanguageChoice(const std::filesystem::path& programFolder);

// Rewrites language.ini with the language as its only line. Failures are ignored.
void SaveLanguageChoice(const std::filesystem::path& programFolder, std::string_view language);

// "Portugal" and "Chinese" stay; anything else becomes "English".
std::string NormalizedLanguage(std::string_view stored);

}  // namespace tesseron
