/*
 * Builds the text of a drawing file from records and writes it through ReplaceFile, returning how
 * many drawings went out. ExportDrawings fetches the records with RecentDrawings and renders them
 * all into one string before the target is opened, so a failed fetch never touches the file.
 */
#include "analysis/core/DrawingExport.h"

#include "analysis/core/RecentDrawings.h"
#include "common/ReplaceFile.h"
#include "data/core/DrawingText.h"

namespace tesseron {

std::string DrawingFileText(const std::vector<DrawRecord>& oldestFirst) {
    std::string text;
    for (const DrawRecord& drawing : oldestFirst) {
        text += DrawingTextLine(drawing);
        text += "\r\n";
    }
    return text;
}

std::expected<int, std::string> ExportDrawings(const Database& database, std::int32_t cpid, long limit,
                                               const std::filesystem::path& target) {
    auto drawings = RecentDrawings(database, cpid, limit);
    if (!drawings) return std::unexpected(drawings.error().message);
    const std::string text = DrawingFileText(*drawings);
    auto written = ReplaceFile(target, [&](std::ostream& out) {
        out << text;
        return static_cast<bool>(out);
    });
    if (!written) return std::unexpected(written.error());
    return static_cast<int>(drawings->size());
}

}  // namespace tesseron
