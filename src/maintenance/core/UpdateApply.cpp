#include "maintenance/core/UpdateApply.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace tesseron {

namespace {

DbResult<long> CountDrawings(const Database& database, std::int32_t cpid) {
    auto rows = database.Query("SELECT count(*) FROM FL_Issue WHERE cpid = ?", {std::int64_t{cpid}});
    if (!rows) return std::unexpected(rows.error());
    rows->MoveFirst();
    return static_cast<long>(rows->Number(std::size_t{0}));
}

SqlValue TextOrNull(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    return *text;
}

}  // namespace

MaintenanceResult<UpdateOutcome> ApplyUpdateScript(const Database& database, std::int32_t cpid,
                                                   const ParsedUpdateScript& script) {
    if (script.drawings.empty()) {
        return std::unexpected(MaintenanceError{MaintenanceError::Kind::NoDrawingsForGame,
                                                "the script holds no drawing of game " + std::to_string(cpid)});
    }
    UpdateOutcome outcome;
    outcome.skippedLines = script.skippedLines;
    auto applied = database.InTransaction([&]() -> DbResult<void> {
        auto before = CountDrawings(database, cpid);
        if (!before) return std::unexpected(before.error());
        outcome.drawingsBefore = *before;
        if (auto deleted = database.Execute("DELETE FROM FL_Issue WHERE cpid = ?", {std::int64_t{cpid}}); !deleted) {
            return std::unexpected(deleted.error());
        }
        for (const ScriptDrawing& drawing : script.drawings) {
            auto inserted = database.Execute(
                "INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, ?, ?)",
                {std::int64_t{cpid}, drawing.lotissue, TextOrNull(drawing.result), TextOrNull(drawing.result2)});
            if (!inserted) return std::unexpected(inserted.error());
        }
        auto after = CountDrawings(database, cpid);
        if (!after) return std::unexpected(after.error());
        outcome.drawingsAfter = *after;
        return {};
    });
    if (!applied) return std::unexpected(MaintenanceError{MaintenanceError::Kind::CannotApply, applied.error().message});
    return outcome;
}

MaintenanceResult<UpdateOutcome> ApplyUpdateScriptFile(const Database& database, std::int32_t cpid,
                                                       const std::filesystem::path& scriptFile) {
    std::error_code error;
    const auto size = std::filesystem::file_size(scriptFile, error);
    if (error) {
        return std::unexpected(MaintenanceError{MaintenanceError::Kind::CannotReadFile, "cannot read " + scriptFile.string()});
    }
    if (size > kUpdateScriptLimit) {
        return std::unexpected(MaintenanceError{MaintenanceError::Kind::CannotReadFile,
                                                scriptFile.string() + " is larger than 64 MiB"});
    }
    std::ifstream file(scriptFile, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    if (!file && !file.eof()) {
        return std::unexpected(MaintenanceError{MaintenanceError::Kind::CannotReadFile, "cannot read " + scriptFile.string()});
    }
    return ApplyUpdateScript(database, cpid, ParseUpdateScript(content.str(), cpid));
}

std::string UpdateSummary(const UpdateOutcome& outcome) {
    return "drawings before " + std::to_string(outcome.drawingsBefore) + ", after " +
           std::to_string(outcome.drawingsAfter) + ", lines skipped " + std::to_string(outcome.skippedLines);
}

}  // namespace tesseron
