/*
 * Builds the text of one game's update script from its FL_Issue rows, in the collation order the
 * query requests. Each drawing becomes an INSERT of its label followed by an UPDATE that sets
 * result and result2. Every value is single-quoted with inner quotes doubled. A row whose label or
 * results hold CR or LF is counted in drawingsLeftOut and not written. A query error is passed up
 * unchanged.
 */
#include "maintenance/core/UpdateScriptWriter.h"

namespace tesseron {

namespace {

// A published script lists the drawings in the order every window shows them (dates, then
// drawing numbers by value, then other labels).
constexpr std::string_view kDrawingsInLabelOrder =
    "SELECT lotissue, result, result2 FROM FL_Issue WHERE cpid = ? ORDER BY lotissue COLLATE DRAWORDER";

// Doubles each single quote inside the text before wrapping it, so O'Neil becomes 'O''Neil'.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted += '\'';
        quoted += c;
    }
    return quoted + "'";
}

// Either CR or LF alone would split one script line into two, so both are looked for.
bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

DbResult<WrittenUpdateScript> WriteUpdateScript(const Database& database, std::int32_t cpid) {
    // The cpid is widened to a 64-bit integer as the query's only bound parameter.
    auto rows = database.Query(kDrawingsInLabelOrder, {std::int64_t{cpid}});
    if (!rows) return std::unexpected(rows.error());
    WrittenUpdateScript script;
    const std::string game = std::to_string(cpid);
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        const std::string label = rows->Text("lotissue");
        const std::string result = rows->Text("result");
        const std::string result2 = rows->Text("result2");
        // One line-broken field drops the whole drawing, including the INSERT of its label.
        if (HoldsLineBreak(label) || HoldsLineBreak(result) || HoldsLineBreak(result2)) {
            ++script.drawingsLeftOut;
            continue;
        }
        // Each drawing written adds exactly two CRLF-ended lines, so the script has twice
        // drawingsWritten lines.
        script.text += "INSERT INTO FL_Issue(cpid, LotIssue) VALUES(" + game + ", " + Quoted(label) + ")\r\n";
        script.text += "UPDATE FL_Issue SET result=" + Quoted(result) + ", result2=" + Quoted(result2) +
                       " where cpid=" + game + " and LotIssue=" + Quoted(label) + "\r\n";
        ++script.drawingsWritten;
    }
    return script;
}

}  // namespace tesseron
