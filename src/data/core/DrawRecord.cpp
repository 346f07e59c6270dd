/*
 * Turns FL_Issue rows into DrawRecord values and result texts into sorted numbers. It reads a
 * game's whole history, or pages of it newest first under the DRAWORDER collation. Each page
 * records the label and row id of its oldest row. Passing that position back as `after` continues
 * from just past it, which is how DrawCursor's Append pages are read.
 */
#include "data/core/DrawRecord.h"

#include "common/NumberText.h"
#include "common/SmallSorts.h"

#include <algorithm>
#include <cstdint>

namespace tesseron {

ParsedResult ParseResult(std::string_view resultText) {
    ParsedResult parsed;
    std::string_view rest = TrimBlanks(resultText);
    int items = 0;
    // Items are split at single spaces, and the rest is trimmed after each split, so runs of
    // blanks between numbers count as one gap.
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
    // Only the kept numbers are sorted, so "12 3 07" yields 3, 7, 12 with a count of 3.
    BubbleSortAscending(std::span<std::int16_t>(parsed.numbers.data(), static_cast<std::size_t>(parsed.count)));
    return parsed;
}

DbResult<std::vector<DrawRecord>> ReadDrawings(const Database& database, std::int32_t cpid) {
    // The whole history is read into memory at once. Paging through ReadDrawingPage reads only as
    // many rows as each step needs.
    auto rows = database.Query("SELECT * FROM FL_Issue WHERE cpid = ? ORDER BY lotissue COLLATE DRAWORDER DESC",
                               {std::int64_t{cpid}});
    if (!rows) return std::unexpected(rows.error());
    std::vector<DrawRecord> drawings;
    drawings.reserve(rows->RecordCount());
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        drawings.push_back(DrawRecord{static_cast<std::int32_t>(rows->Number("cpid")), rows->Text("lotissue"),
                                      rows->Text("result"), rows->Text("result2"), rows->Text("result3")});
    }
    return drawings;
}

namespace {

DrawRecord DrawingOfRow(const RecordSet& rows) {
    return DrawRecord{static_cast<std::int32_t>(rows.Number("cpid")), rows.Text("lotissue"), rows.Text("result"),
                      rows.Text("result2"), rows.Text("result3")};
}

}  // namespace

DbResult<DrawingPage> ReadDrawingPage(const Database& database, std::int32_t cpid,
                                      const std::optional<DrawingPosition>& after, std::size_t limit) {
    DrawingPage page;
    if (limit == 0) return page;
    // The row-value comparison walks the index of (cpid, lotissue COLLATE DRAWORDER) from the
    // position on; the row id breaks ties between equal labels as the index itself does.
    const std::int64_t wanted = static_cast<std::int64_t>(std::min<std::size_t>(limit, INT64_MAX));
    auto rows = after ? database.Query(
                            "SELECT rowid AS row_id, cpid, lotissue, result, result2, result3 FROM FL_Issue "
                            "WHERE cpid = ? AND (lotissue COLLATE DRAWORDER, rowid) < (?, ?) "
                            "ORDER BY lotissue COLLATE DRAWORDER DESC, rowid DESC LIMIT ?",
                            {std::int64_t{cpid}, after->lotissue, after->rowid, wanted})
                      : database.Query(
                            "SELECT rowid AS row_id, cpid, lotissue, result, result2, result3 FROM FL_Issue "
                            "WHERE cpid = ? ORDER BY lotissue COLLATE DRAWORDER DESC, rowid DESC LIMIT ?",
                            {std::int64_t{cpid}, wanted});
    if (!rows) return std::unexpected(rows.error());
    page.drawings.reserve(rows->RecordCount());
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) page.drawings.push_back(DrawingOfRow(*rows));
    if (!rows->IsEmpty()) {
        rows->MoveLast();
        // The oldest row of this page becomes the position the next page starts after.
        page.last = DrawingPosition{rows->Text("lotissue"), static_cast<std::int64_t>(rows->Number("row_id"))};
    }
    // A full page is not marked complete even if nothing follows it. The next page then comes back
    // empty, and Append marks the cursor complete.
    page.complete = page.drawings.size() < limit;
    return page;
}

DbResult<std::vector<DrawRecord>> ReadNewestDrawings(const Database& database, std::int32_t cpid, std::size_t limit) {
    auto page = ReadDrawingPage(database, cpid, std::nullopt, limit);
    if (!page) return std::unexpected(page.error());
    return std::move(page->drawings);
}

DbResult<std::optional<DrawRecord>> ReadDrawingByLabel(const Database& database, std::int32_t cpid,
                                                       std::string_view storedLabel) {
    auto rows = database.Query(
        "SELECT cpid, lotissue, result, result2, result3 FROM FL_Issue "
        "WHERE cpid = ? AND lotissue = ? ORDER BY rowid LIMIT 1",
        {std::int64_t{cpid}, std::string(storedLabel)});
    if (!rows) return std::unexpected(rows.error());
    if (rows->IsEmpty()) return std::optional<DrawRecord>();
    rows->MoveFirst();
    return std::optional<DrawRecord>(DrawingOfRow(*rows));
}

std::string ResultText(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) {
        // The numbers are joined with single spaces in the order given. An empty list gives an
        // empty text.
        if (!text.empty()) text += ' ';
        text += TwoDigit(number);
    }
    return text;
}

}  // namespace tesseron
