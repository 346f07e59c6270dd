#include "analysis/core/DrawingImport.h"

#include "analysis/core/DrawingEntry.h"
#include "analysis/core/MainNumbersCheck.h"
#include "common/NumberText.h"
#include "data/core/DrawLabel.h"

namespace tesseron {

std::vector<std::string_view> SplitTextLines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
        if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
    }
    return lines;
}

const char* RejectionText(RejectedLine::Reason reason) {
    switch (reason) {
        case RejectedLine::Reason::NoNumbers: return "no blank between the label and the numbers";
        case RejectedLine::Reason::WrongNumbers: return "the main numbers are not the game's count of different numbers within the pool";
    }
    return "";
}

DbResult<ImportReport> ImportDrawings(const Database& database, const CurrentGame& game, std::string_view content) {
    const std::vector<std::string_view> lines = SplitTextLines(content);
    ImportReport report;
    auto done = database.InTransaction([&]() -> DbResult<void> {
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const std::string_view line = TrimBlanks(lines[index]);
            const int lineNumber = static_cast<int>(index) + 1;
            if (line.empty()) {
                for (std::size_t later = index + 1; later < lines.size(); ++later) {
                    if (!TrimBlanks(lines[later]).empty()) ++report.unread;
                }
                break;
            }
            const auto blank = line.find(' ');
            if (blank == std::string_view::npos) {
                report.rejected.push_back({lineNumber, RejectedLine::Reason::NoNumbers});
                continue;
            }
            const std::string_view label = TrimBlanks(line.substr(0, blank));
            const std::string_view rest = TrimBlanks(line.substr(blank + 1));
            std::string_view main = rest;
            std::string_view bonus;
            if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
                main = rest.substr(0, dash);
                bonus = TrimBlanks(rest.substr(dash + 1));
            }
            if (!AreValidMainNumbers(main, game.match, game.from)) {
                report.rejected.push_back({lineNumber, RejectedLine::Reason::WrongNumbers});
                continue;
            }
            // Looked up under the form it is stored in, so a date label is found the second time.
            const std::string stored = StoredLabel(label);
            auto exists = HasDrawing(database, game.cpid, stored);
            if (!exists) return std::unexpected(exists.error());
            if (*exists) {
                ++report.skipped;
                continue;
            }
            auto inserted = database.Execute(
                "INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, ?, ?)",
                {std::int64_t{game.cpid}, stored, std::string(main), std::string(bonus)});
            if (!inserted) return std::unexpected(inserted.error());
            ++report.added;
        }
        return {};
    });
    if (!done) return std::unexpected(done.error());
    return report;
}

}  // namespace tesseron
