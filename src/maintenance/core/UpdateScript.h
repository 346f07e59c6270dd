#pragma once
// The update script of one game: a text file with two statements a drawing,
//   INSERT INTO FL_Issue(cpid, LotIssue) VALUES(<cpid>, '<label>')
//   UPDATE FL_Issue SET result='<result>', result2='<result2>' where cpid=<cpid> and LotIssue='<label>'
// The lines are parsed, never executed: keywords and names in any letter case, any blanks
// between tokens, a quote inside a text doubled, an optional ";" at the end. Only lines about
// the game being updated are taken; every other non-blank line is skipped and counted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

struct ScriptDrawing {
    std::string lotissue;
    std::optional<std::string> result;  // unset when no UPDATE line named the drawing
    std::optional<std::string> result2;
};

// Longer lines are skipped unread: no statement form comes near this length.
inline constexpr std::size_t kUpdateScriptLineLimit = 4096;

struct ParsedUpdateScript {
    std::vector<ScriptDrawing> drawings;  // in the order of their INSERT lines, labels unique
    int skippedLines = 0;
    // Labels of INSERT lines that repeated a label of an earlier one: a game never holds a
    // label twice, so the later drawing is left out and reported.
    std::vector<std::string> repeatedLabels;
};

// One statement of a line, or nullopt when the line is neither form.
struct ScriptInsert {
    std::int64_t cpid;
    std::string lotissue;
};
struct ScriptUpdate {
    std::string result;
    std::string result2;
    std::int64_t cpid;
    std::string lotissue;
};
struct ScriptStatement {
    std::optional<ScriptInsert> insert;
    std::optional<ScriptUpdate> update;
};
std::optional<ScriptStatement> ParseScriptLine(std::string_view line);

// Reads the script as the statements would have run one after another on an empty game: an
// UPDATE sets the numbers of the drawing inserted before it under its label; an UPDATE
// that names no such drawing changed nothing and counts as skipped. Lines end in CR LF, LF
// or CR; a leading UTF-8 byte-order mark is ignored; a line that is not valid UTF-8 or is
// longer than kUpdateScriptLineLimit is skipped. Labels are found through an index, so the
// time grows with the length of the script, not with drawings times updates.
ParsedUpdateScript ParseUpdateScript(std::string_view text, std::int32_t cpid);

}  // namespace tesseron
