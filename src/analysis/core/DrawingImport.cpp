/*
 * Reads a drawing text file line by line and stores each valid drawing in FL_Issue inside one
 * transaction, reporting what was added, skipped, rejected or left unread. SplitTextLines returns
 * views into the caller's buffer, so the content must outlive the lines. Each line is checked in a
 * fixed order: length, a blank after the label, label encoding, main numbers, then bonus. Only
 * after that is its stored label looked up and the row inserted. TextLabelsToImport walks the same
 * lines with the same empty-line stop and length limit, listing ahead of time the labels that
 * would be kept as text.
 */
#include "analysis/core/DrawingImport.h"

#include "analysis/core/DrawingEntry.h"
#include "analysis/core/MainNumbersCheck.h"
#include "common/NumberText.h"
#include "data/core/DrawLabel.h"

#include <optional>

namespace tesseron {

std::vector<std::string_view> SplitTextLines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        // A line ends at either CR or LF. For example "a\r\nb\rc\n" gives a, b and c, and the
        // final LF adds no empty line.
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
        // CR followed directly by LF is one line end, but "a\n\rb" has two ends and yields a, an
        // empty line, then b.
        if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
    }
    return lines;
}

namespace {

// Valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) without a NUL byte.
bool IsLabelText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0) return false;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        // Lead bytes C0, C1 and F5 upward are refused here: C0 and C1 could only start overlong
        // two-byte forms, and F5 upward would go beyond U+10FFFF.
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            code = byte & 0x1Fu;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            code = byte & 0x0Fu;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            code = byte & 0x07u;
        } else {
            return false;
        }
        // A sequence cut short by the end of the label is invalid.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Each length has a smallest code point it may carry. E0 80 80 decodes to 0, which is
        // below 0x800, so it is an overlong form and is refused.
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// The hand entry stores 0 for an empty bonus box and the export writes it as "-0": such a
// line must come back in.
bool IsNoBonus(std::string_view bonus) {
    // Accepts one to four zeros, such as "0" or "00", which IsValidBonusNumber refuses because 0
    // is below 1.
    return !bonus.empty() && bonus.size() <= 4 && bonus.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

const char* RejectionText(RejectedLine::Reason reason) {
    switch (reason) {
        case RejectedLine::Reason::NoNumbers: return "no blank between the label and the numbers";
        case RejectedLine::Reason::WrongNumbers:
            return "the main numbers are not the game's count of different numbers within the pool";
        case RejectedLine::Reason::TooLong:
            static_assert(kLongestImportLine == 1024, "the text names the limit");
            return "the line is longer than 1024 bytes";
        case RejectedLine::Reason::WrongBonus: return "the bonus is not one number within the pool";
        case RejectedLine::Reason::BadLabel: return "the label is not valid UTF-8 text or holds a NUL byte";
    }
    // Reached only for a value outside the listed reasons.
    return "";
}

namespace {
// These kinds are stored as text rather than as a drawing number or a date. The preview list and
// the keptAsText count both use this test, so they agree.
bool KeptAsText(TypedLabel::Kind kind) {
    return kind == TypedLabel::Kind::Text || kind == TypedLabel::Kind::OutOfRange ||
           kind == TypedLabel::Kind::Ambiguous;
}

// The label of a line an import reads; nullopt for a line without one.
std::optional<std::string_view> LabelOfLine(std::string_view line) {
    // As in ImportDrawings, the label ends at the first blank; a line with no blank has no label.
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    return TrimBlanks(line.substr(0, blank));
}
}  // namespace

std::vector<std::string> TextLabelsToImport(std::string_view content, const LabelReading& reading, std::size_t limit) {
    std::vector<std::string> labels;
    for (std::string_view raw : SplitTextLines(content)) {
        const std::string_view line = TrimBlanks(raw);
        // Stops at the first empty line, as the import does, and also once limit labels have been
        // collected.
        if (line.empty()) break;
        if (labels.size() >= limit) break;
        // The untrimmed length is measured, matching the import's TooLong rule, so an overlong
        // line is never listed.
        if (raw.size() > kLongestImportLine) continue;
        const auto label = LabelOfLine(line);
        if (!label) continue;
        const TypedLabel typed = ReadTypedLabel(*label, reading);
        // The numbers, the bonus and the label encoding are not checked here, so a line the import
        // would reject can still be listed.
        if (KeptAsText(typed.kind)) labels.push_back(typed.stored);
    }
    return labels;
}

DbResult<ImportReport> ImportDrawings(const Database& database, const CurrentGame& game, std::string_view content,
                                      const LabelReading& reading) {
    const std::vector<std::string_view> lines = SplitTextLines(content);
    ImportReport report;
    // Every insert runs inside this transaction. An error returned from the callback ends the loop
    // and comes back through InTransaction's result.
    auto done = database.InTransaction([&]() -> DbResult<void> {
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const std::string_view line = TrimBlanks(lines[index]);
            const int lineNumber = static_cast<int>(index) + 1;
            if (line.empty()) {
                // Lines after the first empty one are only counted, never read. For lines a, "",
                // b, "", c, unread is 2.
                for (std::size_t later = index + 1; later < lines.size(); ++later) {
                    if (!TrimBlanks(lines[later]).empty()) ++report.unread;
                }
                break;
            }
            // The untrimmed length counts, so leading and trailing blanks can push a line over the
            // limit.
            if (lines[index].size() > kLongestImportLine) {
                report.rejected.push_back({lineNumber, RejectedLine::Reason::TooLong});
                continue;
            }
            const auto blank = line.find(' ');
            if (blank == std::string_view::npos) {
                report.rejected.push_back({lineNumber, RejectedLine::Reason::NoNumbers});
                continue;
            }
            const std::string_view label = TrimBlanks(line.substr(0, blank));
            // Everything after the first blank holds the main numbers, and at the first '-' the
            // bonus. "12 01 02 03 04 05 06 -7" gives label 12, main "01 02 03 04 05 06 " and bonus
            // 7; main keeps the blank before the dash.
            const std::string_view rest = TrimBlanks(line.substr(blank + 1));
            std::string_view main = rest;
            std::string_view bonus;
            if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
                main = rest.substr(0, dash);
                bonus = TrimBlanks(rest.substr(dash + 1));
            }
            if (!IsLabelText(label)) {
                report.rejected.push_back({lineNumber, RejectedLine::Reason::BadLabel});
                continue;
            }
            if (!AreValidMainNumbers(main, game.match, game.from)) {
                report.rejected.push_back({lineNumber, RejectedLine::Reason::WrongNumbers});
                continue;
            }
            // Passes when the bonus is empty, one number within 1..from, or all zeros.
            if (!IsValidBonusNumber(bonus, game.from) && !IsNoBonus(bonus)) {
                report.rejected.push_back({lineNumber, RejectedLine::Reason::WrongBonus});
                continue;
            }
            // Looked up under the form it is stored in, so a date label is found the second time.
            const TypedLabel typed = ReadTypedLabel(label, reading);
            // A date label keeps ReadTypedLabel's stored form. Any other label goes through
            // StoredLabel, giving the same key AddDrawing would store for that label.
            const std::string stored = typed.kind == TypedLabel::Kind::Date ? typed.stored : StoredLabel(label);
            auto exists = HasDrawing(database, game.cpid, stored);
            // A failed lookup aborts the whole import, not just this line.
            if (!exists) return std::unexpected(exists.error());
            if (*exists) {
                ++report.skipped;
                continue;
            }
            auto inserted =
                database.Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2) VALUES (?, ?, ?, ?)",
                                 {std::int64_t{game.cpid}, stored, std::string(main), std::string(bonus)});
            if (!inserted) return std::unexpected(inserted.error());
            ++report.added;
            // Counted only after a successful insert, so keptAsText never exceeds added.
            if (KeptAsText(typed.kind)) ++report.keptAsText;
        }
        return {};
    });
    if (!done) return std::unexpected(done.error());
    return report;
}

}  // namespace tesseron
