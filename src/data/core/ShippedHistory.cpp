/*
 * Loads the drawing histories compiled into the program into FL_Issue, one CSV text per game.
 * FillShippedHistory walks the sources in turn, and InsertHistory splits each text into lines and
 * fields. It stores the label through StoredLabel, the main numbers as given, and each bonus as a
 * rounded whole number.
 */
#include "data/core/ShippedHistory.h"

#include "common/NumberText.h"
#include "data/core/DrawLabel.h"

#include <string>

namespace tesseron {

namespace embedded {
extern const std::string_view kCanadaLotto649;
extern const std::string_view kCanadaLottoMax;
extern const std::string_view kUsaPowerball;
}  // namespace embedded

namespace {

struct ShippedHistorySource {
    std::int32_t cpid;
    std::string_view csv;  // draw,main,bonus1,bonus2 with ISO dates, oldest first
};

std::string BonusValue(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    // An empty bonus stays empty rather than becoming "0". Any other text is read by its leading
    // value and rounded by RoundHalfEven.
    if (trimmed.empty()) return {};
    return std::to_string(RoundHalfEven(LeadingValue(trimmed)));
}

DbResult<void> InsertHistory(const Database& database, const ShippedHistorySource& source) {
    std::string_view rest = source.csv;
    bool header = true;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Strips the CR of CR LF line ends. The first line is the header and, like a blank line,
        // inserts nothing.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header || line.empty()) {
            header = false;
            continue;
        }
        std::string_view fields[4];
        // Missing fields come out empty, and any text after a fourth comma is ignored.
        for (auto& field : fields) {
            const auto comma = line.find(',');
            field = line.substr(0, comma);
            line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        }
        auto inserted =
            database.Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2, result3) VALUES (?, ?, ?, ?, ?)",
                             {std::int64_t{source.cpid}, StoredLabel(fields[0]), std::string(fields[1]),
                              BonusValue(fields[2]), BonusValue(fields[3])});
        if (!inserted) return std::unexpected(inserted.error());
    }
    return {};
}

}  // namespace

DbResult<void> FillShippedHistory(const Database& database) {
    const ShippedHistorySource sources[] = {
        {18, embedded::kCanadaLotto649},
        {2, embedded::kCanadaLottoMax},
        {9, embedded::kUsaPowerball},
    };
    for (const auto& source : sources) {
        // Stops at the first failed insert and returns its error, so later sources are not loaded.
        if (auto inserted = InsertHistory(database, source); !inserted) return inserted;
    }
    return {};
}

}  // namespace tesseron
