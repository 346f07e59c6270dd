#include "app/core/LanguageChoice.h"

#include <fstream>
#include <system_error>

namespace tesseron {

namespace {
std::filesystem::path ChoiceFile(const std::filesystem::path& programFolder) {
    return programFolder / "language.ini";
}
}  // namespace

std::string LoadLanguageChoice(const std::filesystem::path& programFolder) {
    std::ifstream file(ChoiceFile(programFolder));
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void SaveLanguageChoice(const std::filesystem::path& programFolder, std::string_view language) {
    const std::filesystem::path target = ChoiceFile(programFolder);
    std::filesystem::path temporary = target;
    temporary += ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return;
        file << language << "\r\n";
        if (!file) return;
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
}

std::string NormalizedLanguage(std::string_view stored) {
    if (stored == kPortugal) return std::string(kPortugal);
    if (stored == kChinese) return std::string(kChinese);
    return std::string(kEnglish);
}

}  // namespace tesseron
