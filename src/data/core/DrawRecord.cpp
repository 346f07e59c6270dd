#include "data/core/DrawRecord.h"

#include "common/NumberText.h"
#include "common/SmallSorts.h"

namespace tesseron {

ParsedResult ParseResult(std::string_view resultText) {
    ParsedResult parsed;
    std::string_view rest = TrimBlanks(resultText);
    int items = 0;
    for (;;) {
        const auto blank = rest.find(' ');
        const std::string_view item = blank == std::string_view::npos ? rest : rest.substr(0, blank);
        // More than eight numbers are beyond the format; the first eight are kept.
        if (items < kMaxParsedNumbers) parsed.numbers[static_cast<std::size_t>(items)] = LeadingInt16(item);
        ++items;
        if (blank == std::string_view::npos) break;
        rest = TrimBlanks(rest.substr(blank + 1));
    }
    parsed.count = std::min(items, kMaxParsedNumbers);
    BubbleSortAscending(std::span<std::int16_t>(parsed.numbers.data(), static_cast<std::size_t>(parsed.count)));
    return parsed;
}

DbResult<std::vector<DrawRecord>> ReadDrawings(const Database& database, std::int32_t cpid) {
    auto rows = database.Query("SELECT * FROM FL_Issue WHERE cpid = ? ORDER BY lotissue COLLATE DRAWORDER DESC", {std::int64_t{cpid}});
    if (!rows) return std::unexpected(rows.error());
    std::vector<DrawRecord> drawings;
    drawings.reserve(rows->RecordCount());
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        drawings.push_back(DrawRecord{static_cast<std::int32_t>(rows->Number("cpid")), rows->Text("lotissue"),
                                      rows->Text("result"), rows->Text("result2"), rows->Text("result3")});
    }
    return drawings;
}

std::string ResultText(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) {
        if (!text.empty()) text += ' ';
        text += TwoDigit(number);
    }
    return text;
}

}  // namespace tesseron
