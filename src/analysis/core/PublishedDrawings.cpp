/*
 * Turns the lines of a published drawing file into checked drawings and stores them.
 * ReadPublishedLines splits the content into lines and marks the first non-empty line as Header
 * when the layout has one. Every other line goes to ReadLine, which reads the date column,
 * collects numbers from the fields after it and classifies the line. ImportPublishedDrawings first
 * refuses a layout that has a problem. Then, inside one database transaction, it stores each
 * accepted line whose label is new, counts repeated labels as skipped and keeps refused lines as
 * rejected.
 */
#include "analysis/core/PublishedDrawings.h"

#include "analysis/core/DrawingEntry.h"
#include "analysis/core/DrawingImport.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace tesseron {

namespace {

// Every run of digits is a number: "22|25|28" and "11 21 27" hold three each, "4X" holds 4.
// Stops once `wanted` numbers are found, since anything later (a multiplier, a jackpot) is ignored.
void CollectNumbers(std::string_view field, std::size_t wanted, std::vector<int>& numbers) {
    std::size_t index = 0;
    // The vector may already hold numbers from earlier fields, so `wanted` limits the total across
    // all fields of the line.
    while (index < field.size() && numbers.size() < wanted) {
        if (field[index] < '0' || field[index] > '9') {
            ++index;
            continue;
        }
        long value = 0;
        for (; index < field.size() && field[index] >= '0' && field[index] <= '9'; ++index) {
            // Capping at 1,000,000 keeps even a long run of digits inside int. A number that large
            // is then refused by ReadLine's pool check as MainOutside.
            value = std::min(value * 10 + (field[index] - '0'), 1'000'000L);  // large stays large, never wraps
        }
        numbers.push_back(static_cast<int>(value));
    }
}

std::string IsoDate(const CalendarDate& date) {
    char text[16];
    // Example: 2024, 5 and 25 give "2024-05-25".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

PublishedLine ReadLine(std::string_view line, int lineNumber, const PublishedLayout& layout, const CurrentGame& game) {
    PublishedLine read;
    read.lineNumber = lineNumber;
    // The length is checked before any splitting, so an overlong line is never parsed.
    if (line.size() > kPublishedLineLimit) {
        read.outcome = PublishedLine::Outcome::LineTooLong;
        return read;
    }
    const std::vector<std::string> fields = SplitFields(line, layout.separator);
    const auto column = static_cast<std::size_t>(layout.dateColumn);
    // A dateColumn of -1, or one past the end of this line's fields, gives no date text and so
    // NoDate below.
    const auto text = layout.dateColumn >= 0 && column < fields.size() ? ReadDateText(fields[column]) : std::nullopt;
    // Without the order the numbers are still read, so that a preview shows the columns are right.
    const bool orderUnknown = text && !text->yearFirst && layout.dateOrder == DateOrder::Unknown;
    // A year-first date reads under any order, so only a year-last date can end up with
    // orderUnknown.
    const auto date = text && !orderUnknown ? ToCalendarDate(*text, layout.dateOrder) : std::nullopt;
    if (!date && !orderUnknown) {
        read.outcome = PublishedLine::Outcome::NoDate;
        return read;
    }
    // Under an unknown order the date and label stay empty, but the numbers are still read and
    // checked.
    if (date) {
        read.date = *date;
        read.label = StoredLabel(IsoDate(*date));
    }

    // Negative counts are taken as 0. Example: match 6 and powerball 1 give wanted 7.
    const auto mainCount = static_cast<std::size_t>(std::max<int>(game.match, 0));
    const auto wanted = mainCount + static_cast<std::size_t>(std::max<int>(game.powerball, 0));
    std::vector<int> numbers;
    // Numbers are taken only from the fields after the date column; fields before it are never
    // read.
    for (std::size_t field = column + 1; field < fields.size() && numbers.size() < wanted; ++field) {
        CollectNumbers(fields[field], wanted, numbers);
    }
    // A game with no main numbers refuses every line.
    if (numbers.size() < wanted || mainCount == 0) {
        read.outcome = PublishedLine::Outcome::TooFewNumbers;
        return read;
    }
    // CollectNumbers stops at `wanted`, so after the first mainCount numbers exactly the game's
    // bonus count remains.
    read.main.assign(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(mainCount));
    read.bonus.assign(numbers.begin() + static_cast<std::ptrdiff_t>(mainCount), numbers.end());
    const auto outside = [&](int number) { return number < 1 || number > game.from; };
    // The checks run in this order, so a line that has several problems reports the first one. A
    // line that passes all of them stays a Drawing.
    if (std::any_of(read.main.begin(), read.main.end(), outside)) {
        read.outcome = PublishedLine::Outcome::MainOutside;
    } else if (std::set<int>(read.main.begin(), read.main.end()).size() != read.main.size()) {
        read.outcome = PublishedLine::Outcome::RepeatedMain;
    } else if (orderUnknown) {
        read.outcome = PublishedLine::Outcome::OrderUnknown;
    }
    // Bonus numbers are not checked against the pool: some games draw them from their own
    // (a super number 0..9), and the bonus columns hold whatever the game's drawing had.
    return read;
}

}  // namespace

bool IsRefusal(PublishedLine::Outcome outcome) {
    // OrderUnknown counts as a refusal, so the import rejects such lines.
    return outcome != PublishedLine::Outcome::Drawing && outcome != PublishedLine::Outcome::Header;
}

std::vector<PublishedLine> ReadPublishedLines(std::string_view content, const PublishedLayout& layout,
                                              const CurrentGame& game, std::size_t limit) {
    std::vector<PublishedLine> read;
    // Only the first non-empty line can be the header.
    bool header = layout.header;
    int lineNumber = 0;
    for (std::string_view line : SplitTextLines(WithoutByteOrderMark(content))) {
        ++lineNumber;
        // The limit counts the header entry too. Blank lines are skipped but still raise
        // lineNumber, so numbers match the file.
        if (read.size() >= limit) break;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (header) {
            header = false;
            PublishedLine headerLine;
            headerLine.lineNumber = lineNumber;
            headerLine.outcome = PublishedLine::Outcome::Header;
            read.push_back(std::move(headerLine));
            continue;
        }
        read.push_back(ReadLine(line, lineNumber, layout, game));
    }
    return read;
}

// Numbers are joined with single blanks and no blank at either end; an empty vector gives an empty
// string.
std::string StoredMainNumbers(const std::vector<int>& main) {
    std::string text;
    for (int number : main) {
        if (!text.empty()) text += ' ';
        text += TwoDigit(number);
    }
    return text;
}

std::expected<PublishedImportReport, PublishedImportFailure> ImportPublishedDrawings(const Database& database,
                                                                                     const CurrentGame& game,
                                                                                     std::string_view content,
                                                                                     const PublishedLayout& layout) {
    // The layout is checked before any line is read, so a layout problem returns a failure and no
    // drawing is stored.
    if (const LayoutProblem problem = ProblemOf(layout); problem != LayoutProblem::None) {
        return std::unexpected(PublishedImportFailure{problem, LayoutProblemText(problem)});
    }
    const std::vector<PublishedLine> lines = ReadPublishedLines(content, layout, game);
    PublishedImportReport report;
    // Labels seen earlier in this file. This check comes before the database lookup, so a repeated
    // line costs no query.
    std::set<std::string> seen;
    auto done = database.InTransaction([&]() -> DbResult<void> {
        for (const PublishedLine& line : lines) {
            if (line.outcome == PublishedLine::Outcome::Header) continue;
            if (IsRefusal(line.outcome)) {
                report.rejected.push_back(line);
                continue;
            }
            if (!seen.insert(line.label).second) {
                ++report.skipped;
                continue;
            }
            auto exists = HasDrawing(database, game.cpid, line.label);
            // An error returned from the lambda ends the import at this line and comes back as a
            // failure.
            if (!exists) return std::unexpected(exists.error());
            if (*exists) {
                ++report.skipped;
                continue;
            }
            const auto bonus = [&](std::size_t index) {
                // A game with fewer than two bonus numbers stores an empty string in each unused
                // bonus column.
                return index < line.bonus.size() ? std::to_string(line.bonus[index]) : std::string();
            };
            auto inserted =
                database
                    .Execute("INSERT INTO FL_Issue (cpid, lotissue, result, result2, result3) VALUES (?, ?, ?, ?, ?)",
                             {std::int64_t{game.cpid}, line.label, StoredMainNumbers(line.main), bonus(0), bonus(1)});
            if (!inserted) return std::unexpected(inserted.error());
            ++report.added;
        }
        return {};
    });
    // Problem None marks a database failure, which sets it apart from the layout refusals above.
    if (!done) return std::unexpected(PublishedImportFailure{LayoutProblem::None, done.error().message});
    return report;
}

const char* PublishedRefusalText(PublishedLine::Outcome outcome) {
    switch (outcome) {
        case PublishedLine::Outcome::NoDate: return "no date in the date column";
        case PublishedLine::Outcome::OrderUnknown: return "the order of day and month is not known";
        case PublishedLine::Outcome::TooFewNumbers: return "fewer numbers than the game's main and bonus numbers";
        case PublishedLine::Outcome::RepeatedMain: return "a main number is repeated";
        case PublishedLine::Outcome::MainOutside: return "a main number is outside the game's pool";
        case PublishedLine::Outcome::LineTooLong: return "the line is too long";
        case PublishedLine::Outcome::Drawing:
        case PublishedLine::Outcome::Header: break;
    }
    // Drawing and Header are not refusals, so they give an empty text.
    return "";
}

const char* LayoutProblemText(LayoutProblem problem) {
    switch (problem) {
        case LayoutProblem::NoDateColumn: return "no column of the file holds dates";
        case LayoutProblem::DateOrderUnknown:
            return "the dates do not tell whether the day or the month comes first; give --date-order mdy or dmy";
        case LayoutProblem::None: break;
    }
    // An empty text for None.
    return "";
}

}  // namespace tesseron
