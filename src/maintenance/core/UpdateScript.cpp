/*
 * Turns script text into the drawings of one game without running any SQL. Each line is checked as
 * UTF-8, split into tokens by Tokens, and matched by a Matcher against two fixed statement
 * patterns, INSERT first and then UPDATE. ParseUpdateScript splits the text into lines and keeps
 * only the statements for the requested game. It uses a label index so that each UPDATE fills in
 * the drawing created by its earlier INSERT.
 */
#include "maintenance/core/UpdateScript.h"

#include <cctype>
#include <charconv>
#include <unordered_map>

namespace tesseron {

namespace {

struct Token {
    // A Text value holds the quoted text with the outer quotes removed and doubled quotes undone.
    enum class Kind { Word, Number, Text, Symbol } kind;
    std::string value;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
// The unsigned char casts keep std::isalpha and std::isalnum defined for bytes with the high bit
// set, which a plain char may hold as negative values.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// nullopt for a character that no statement form holds or an unterminated text.
std::optional<std::vector<Token>> Tokens(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (IsBlank(c)) {
            ++at;
        } else if (IsWordStart(c)) {
            std::size_t end = at;
            while (end < line.size() && IsWordPart(line[end])) ++end;
            tokens.push_back({Token::Kind::Word, std::string(line.substr(at, end - at))});
            at = end;
        } else if (IsDigit(c)) {
            std::size_t end = at;
            while (end < line.size() && IsDigit(line[end])) ++end;
            // A digit run that runs straight into a letter or underscore refuses the whole line,
            // instead of splitting into a number and a word.
            if (end < line.size() && IsWordPart(line[end])) return std::nullopt;  // 5abc
            tokens.push_back({Token::Kind::Number, std::string(line.substr(at, end - at))});
            at = end;
        } else if (c == '\'') {
            std::string text;
            ++at;
            for (;;) {
                if (at >= line.size()) return std::nullopt;
                if (line[at] == '\'') {
                    if (at + 1 < line.size() && line[at + 1] == '\'') {
                        text += '\'';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                text += line[at++];
            }
            tokens.push_back({Token::Kind::Text, std::move(text)});
        } else if (c == '(' || c == ')' || c == ',' || c == '=' || c == ';') {
            tokens.push_back({Token::Kind::Symbol, std::string(1, c)});
            ++at;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// Compares byte by byte ignoring case, so INSERT, insert and Insert all match the pattern word.
bool SameWord(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(left[i])) != std::tolower(static_cast<unsigned char>(right[i]))) {
            return false;
        }
    }
    return true;
}

// Walks a token list against a pattern: words and symbols must match, "#" takes a number,
// "'" takes a text.
class Matcher {
public:
    explicit Matcher(const std::vector<Token>& tokens) : tokens_(tokens) {}

    // Each pattern piece, either a word or a single character, consumes exactly one token in
    // order. The pieces "#" and "'" record the token's value for Number and Text to fetch by
    // position. A failed match leaves next_ and the captures partly advanced.
    bool Expect(std::string_view pattern) {
        std::size_t at = 0;
        while (at < pattern.size()) {
            if (pattern[at] == ' ') {
                ++at;
                continue;
            }
            std::size_t end = at;
            if (IsWordStart(pattern[at])) {
                while (end < pattern.size() && IsWordPart(pattern[end])) ++end;
            } else {
                end = at + 1;
            }
            const std::string_view piece = pattern.substr(at, end - at);
            at = end;
            // Running out of tokens fails the match. Tokens left over after the pattern are judged
            // by AtEnd.
            if (next_ >= tokens_.size()) return false;
            const Token& token = tokens_[next_++];
            if (piece == "#") {
                if (token.kind != Token::Kind::Number) return false;
                numbers_.push_back(token.value);
            } else if (piece == "'") {
                if (token.kind != Token::Kind::Text) return false;
                texts_.push_back(token.value);
            } else if (IsWordStart(piece[0])) {
                if (token.kind != Token::Kind::Word || !SameWord(token.value, piece)) return false;
            } else if (token.kind != Token::Kind::Symbol || token.value != piece) {
                return false;
            }
        }
        return true;
    }

    // Nothing but one optional ";" after the statement.
    bool AtEnd() const {
        if (next_ == tokens_.size()) return true;
        // A lone ";" or nothing at all is accepted; "; ;" or any other trailing token is not.
        return next_ + 1 == tokens_.size() && tokens_[next_].kind == Token::Kind::Symbol && tokens_[next_].value == ";";
    }

    // from_chars refuses a digit run too long for int64, so an overflowing cpid makes the line
    // fail instead of wrapping.
    std::optional<std::int64_t> Number(std::size_t index) const {
        std::int64_t value = 0;
        const std::string& text = numbers_.at(index);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }
    const std::string& Text(std::size_t index) const { return texts_.at(index); }

private:
    // tokens_ is a reference, so the token vector must outlive the Matcher, as it does in
    // ParseScriptLine.
    const std::vector<Token>& tokens_;
    std::size_t next_ = 0;
    std::vector<std::string> numbers_;
    std::vector<std::string> texts_;
};

bool IsValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        // A NUL byte is refused even though UTF-8 can encode it.
        if (lead == 0) return false;
        if (lead < 0x80) length = 1, code = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1Fu;
        else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0Fu;
        else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07u;
        else return false;
        if (at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Overlong encodings, values beyond the Unicode range and surrogate halves are refused, as
        // the UTF-8 standard requires.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        at += length;
    }
    return true;
}

bool IsBlankLine(std::string_view line) {
    for (char c : line) {
        if (!IsBlank(c)) return false;
    }
    return true;
}

}  // namespace

std::optional<ScriptStatement> ParseScriptLine(std::string_view line) {
    if (!IsValidUtf8(line)) return std::nullopt;
    const auto tokens = Tokens(line);
    if (!tokens) return std::nullopt;
    {
        // Each pattern gets a fresh Matcher, because a failed Expect leaves its position and
        // captures partly consumed.
        Matcher insert(*tokens);
        if (insert.Expect("INSERT INTO FL_Issue ( cpid , LotIssue ) VALUES ( # , ' )") && insert.AtEnd()) {
            const auto cpid = insert.Number(0);
            if (!cpid) return std::nullopt;
            return ScriptStatement{ScriptInsert{*cpid, insert.Text(0)}, std::nullopt};
        }
    }
    Matcher update(*tokens);
    if (update.Expect("UPDATE FL_Issue SET result = ' , result2 = ' where cpid = # and LotIssue = '") &&
        update.AtEnd()) {
        const auto cpid = update.Number(0);
        if (!cpid) return std::nullopt;
        // Texts come out in pattern order: result, then result2, then the label.
        return ScriptStatement{std::nullopt, ScriptUpdate{update.Text(0), update.Text(1), *cpid, update.Text(2)}};
    }
    return std::nullopt;
}

ParsedUpdateScript ParseUpdateScript(std::string_view text, std::int32_t cpid) {
    ParsedUpdateScript script;
    std::unordered_map<std::string, std::size_t> byLabel;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t at = 0;
    // The test uses <= so that a last line with no line break is still read. After a final break,
    // the empty remainder is a blank line and is passed over without being counted.
    while (at <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        // A CR followed by LF is one break. For "a\r\nb", end moves from 1 to 2 and the next line
        // starts at 3, so no empty line appears between them. A lone CR or LF also ends a line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        at = end + 1;

        if (IsBlankLine(line)) continue;
        const auto statement =
            line.size() <= kUpdateScriptLineLimit ? ParseScriptLine(line) : std::optional<ScriptStatement>();
        if (!statement) {
            ++script.skippedLines;
        } else if (statement->insert) {
            // An INSERT for another game is skipped and counted.
            if (statement->insert->cpid != cpid) {
                ++script.skippedLines;
                continue;
            }
            const auto [place, added] = byLabel.try_emplace(statement->insert->lotissue, script.drawings.size());
            // A repeated INSERT goes to repeatedLabels and is not counted as skipped. The index
            // keeps pointing at the first drawing, so UPDATE lines for that label fill in the
            // first one.
            if (!added) {
                script.repeatedLabels.push_back(statement->insert->lotissue);
                continue;
            }
            script.drawings.push_back(ScriptDrawing{statement->insert->lotissue, std::nullopt, std::nullopt});
        } else {
            const ScriptUpdate& update = *statement->update;
            // An UPDATE for another game, or for a label that no earlier INSERT named, is skipped.
            // An UPDATE placed before its INSERT is therefore lost.
            const auto found = update.cpid == cpid ? byLabel.find(update.lotissue) : byLabel.end();
            if (found == byLabel.end()) {
                ++script.skippedLines;
                continue;
            }
            ScriptDrawing& drawing = script.drawings[found->second];
            // A later UPDATE of the same drawing overwrites the numbers set by an earlier one.
            drawing.result = update.result;
            drawing.result2 = update.result2;
        }
    }
    return script;
}

}  // namespace tesseron
