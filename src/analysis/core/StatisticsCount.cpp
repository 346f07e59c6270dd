#include "analysis/core/StatisticsCount.h"

#include "common/NumberText.h"
#include "common/ReplaceFile.h"

#include <cmath>
#include <fstream>

namespace tesseron {

std::filesystem::path StatisticsCountPath(const std::filesystem::path& programFolder) {
    return programFolder / "qishu.inc";
}

std::string LoadStatCount(const std::filesystem::path& programFolder) {
    std::ifstream file(StatisticsCountPath(programFolder), std::ios::binary);
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    // Written with CR LF; a file edited elsewhere may end its line in CR alone.
    if (const auto end = line.find('\r'); end != std::string::npos) line.erase(end);
    return line;
}

std::expected<void, std::string> SaveStatCount(const std::filesystem::path& programFolder, std::string_view text) {
    return ReplaceFile(StatisticsCountPath(programFolder), [&](std::ostream& out) {
        out << text << "\r\n";
        return static_cast<bool>(out);
    });
}

long ExportLimit(std::string_view countText) {
    const double value = LeadingValue(countText);
    // The box takes at most five digits; a pasted huge or negative value must not wrap.
    if (!(value >= 1.0)) return 0;
    if (value > 1e9) return 1'000'000'000L;
    return static_cast<long>(std::floor(value));
}

long StatisticsLimit(std::string_view countText) {
    const long limit = ExportLimit(countText);
    return limit == 0 ? 30 : limit;
}

}  // namespace tesseron
