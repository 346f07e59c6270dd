/*
 * Detects and reads the layout of a published drawing file. DetectPublishedLayout samples the
 * first non-empty lines and picks the separator. It decides on a header by whether the first line
 * holds no date, then takes the column where the most sample rows hold one, and scans the whole
 * content with DetectDateOrder. SplitFields and ReadDateText are shared by detection, to judge
 * columns, and by the reader, to read each line. ToCalendarDate turns date text into a calendar
 * date once the order is known.
 */
#include "analysis/core/PublishedLayout.h"

#include "analysis/core/DrawingImport.h"

#include <algorithm>
#include <array>

namespace tesseron {

namespace {

// Detection looks at this many non-empty lines; published files are regular enough.
constexpr std::size_t kSampleLines = 60;

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<int> SmallNumber(std::string_view digits) {
    // At most four digits keeps the value below 10000, so it cannot overflow; an empty part or a
    // sign is refused.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    for (char character : digits) {
        if (character < '0' || character > '9') return std::nullopt;
        value = value * 10 + (character - '0');
    }
    return value;
}

std::vector<std::string_view> SampleLines(std::string_view content) {
    std::vector<std::string_view> sample;
    for (std::string_view line : SplitTextLines(WithoutByteOrderMark(content))) {
        if (TrimSpace(line).empty()) continue;
        sample.push_back(line);
        // Lines are kept untrimmed, so SplitFields sees them exactly as the reader will.
        if (sample.size() == kSampleLines) break;
    }
    return sample;
}

std::size_t CountOutsideQuotes(std::string_view line, char separator) {
    std::size_t count = 0;
    bool quoted = false;
    for (char character : line) {
        // A doubled quote toggles twice and leaves the state unchanged, so the count agrees with
        // how SplitFields splits the line.
        if (character == '"') quoted = !quoted;
        else if (character == separator && !quoted) ++count;
    }
    return count;
}

char DetectSeparator(const std::vector<std::string_view>& sample) {
    // The separator found most often on the line that has it least: a header or a jackpot with
    // a decimal comma does not outvote the separator every line has.
    char found = ',';
    std::size_t best = 0;
    for (char candidate : {',', ';', '\t'}) {
        std::size_t least = SIZE_MAX;
        for (std::string_view line : sample) least = std::min(least, CountOutsideQuotes(line, candidate));
        // The strict comparison keeps the earlier candidate on a tie, so comma beats semicolon and
        // semicolon beats tab. Example: if every line has at least 6 semicolons but some line has
        // no comma, semicolon wins with 6 over comma's 0.
        if (least > best) {
            best = least;
            found = candidate;
        }
    }
    if (best > 0) return found;
    // Lines differ (a short header, say): the separator of the last sampled line decides.
    std::size_t most = 0;
    for (char candidate : {',', ';', '\t'}) {
        // The caller returns early on an empty sample, so back() always exists here. If no
        // candidate appears even on that line, comma stays.
        const std::size_t count = CountOutsideQuotes(sample.back(), candidate);
        if (count > most) {
            most = count;
            found = candidate;
        }
    }
    return found;
}

bool IsDateColumn(const std::vector<std::string>& fields, std::size_t column) {
    return column < fields.size() && ReadDateText(fields[column]).has_value();
}

}  // namespace

LayoutProblem ProblemOf(const PublishedLayout& layout) {
    if (layout.dateColumn < 0) return LayoutProblem::NoDateColumn;
    if (layout.dateOrder == DateOrder::Unknown) return LayoutProblem::DateOrderUnknown;
    return LayoutProblem::None;
}

std::string_view WithoutByteOrderMark(std::string_view content) {
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    return content;
}

bool IsPublishedFile(std::string_view content) {
    for (std::string_view line : SampleLines(content)) {
        // Any comma, semicolon or tab in the sample counts, even one inside a quoted field.
        if (line.find_first_of(",;\t") != std::string_view::npos) return true;
    }
    return false;
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (std::size_t index = 0; index < line.size(); ++index) {
        const char character = line[index];
        if (character == '"') {
            // Inside quotes, "" becomes one quote. Outside quotes, "" opens and closes again and
            // leaves nothing behind.
            if (quoted && index + 1 < line.size() && line[index + 1] == '"') {
                field += '"';
                ++index;
            } else {
                quoted = !quoted;
            }
        } else if (character == separator && !quoted) {
            fields.emplace_back(TrimSpace(field));
            field.clear();
        } else {
            field += character;
        }
    }
    // The last field is always added, so an empty line gives one empty field and a trailing
    // separator gives an empty last field.
    fields.emplace_back(TrimSpace(field));
    return fields;
}

std::optional<DateText> ReadDateText(std::string_view field) {
    field = TrimSpace(field);
    // Everything from the first blank or "T" on is cut off, which drops a time after the date.
    field = field.substr(0, field.find_first_of(" T"));
    const auto first = field.find_first_of("-/.");
    if (first == std::string_view::npos) return std::nullopt;
    const char separator = field[first];
    // The second separator must be the same character as the first, so "2024-05/25" is refused.
    const auto second = field.find(separator, first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // The third part runs to the end, so a third separator inside it fails SmallNumber.
    const std::string_view parts[] = {field.substr(0, first), field.substr(first + 1, second - first - 1),
                                      field.substr(second + 1)};
    std::array<int, 3> values{};
    for (std::size_t index = 0; index < 3; ++index) {
        const auto value = SmallNumber(parts[index]);
        if (!value) return std::nullopt;
        values[index] = *value;
    }
    DateText date;
    // Example: "2024/5/25" gives year 2024, month 5, day 25. Only the month and day ranges are
    // checked here; the full calendar check comes in ToCalendarDate.
    if (parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2) {
        date = {true, values[0], values[1], values[2]};
        if (date.first < 1 || date.first > 12 || date.second < 1 || date.second > 31) return std::nullopt;
    } else if (parts[2].size() == 4 && parts[0].size() <= 2 && parts[1].size() <= 2) {
        // Example: "25.05.2024" gives first 25 and second 5, and the order decides which one is
        // the day.
        date = {false, values[2], values[0], values[1]};
        // One part may be a day above 12, never both; a month is never above 12 in either place.
        if (date.first < 1 || date.second < 1 || date.first > 31 || date.second > 31) return std::nullopt;
        // Example: "25/13/2024" is refused, because neither part can be the month.
        if (date.first > 12 && date.second > 12) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return date;
}

std::optional<CalendarDate> ToCalendarDate(const DateText& text, DateOrder order) {
    CalendarDate date{text.year, text.first, text.second};
    // Year-first text and MonthDayYear read first as the month, and DayMonthYear swaps the parts.
    // Year-last text under Unknown or YearMonthDay gives nullopt.
    if (!text.yearFirst) {
        if (order == DateOrder::DayMonthYear) date = {text.year, text.second, text.first};
        else if (order != DateOrder::MonthDayYear) return std::nullopt;
    }
    if (!IsCalendarDate(date)) return std::nullopt;
    return date;
}

PublishedLayout DetectPublishedLayout(std::string_view content, std::optional<char> separator) {
    const std::vector<std::string_view> sample = SampleLines(content);
    PublishedLayout layout;
    // A given separator is kept even when the sample is empty.
    layout.separator = separator.value_or(',');
    if (sample.empty()) return layout;
    if (!separator) layout.separator = DetectSeparator(sample);

    std::vector<std::vector<std::string>> rows;
    for (std::string_view line : sample) rows.push_back(SplitFields(line, layout.separator));
    const auto& firstRow = rows.front();
    // The first sampled line is a header when none of its fields reads as a date.
    layout.header = std::none_of(firstRow.begin(), firstRow.end(),
                                 [](const std::string& field) { return ReadDateText(field).has_value(); });

    // The header row is left out of the count of dates per column.
    const std::size_t firstData = layout.header ? 1 : 0;
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    std::size_t bestCount = 0;
    for (std::size_t column = 0; column < columns; ++column) {
        std::size_t count = 0;
        for (std::size_t row = firstData; row < rows.size(); ++row) count += IsDateColumn(rows[row], column) ? 1 : 0;
        // The strict comparison makes the leftmost of equally good columns win. Without any date
        // the column stays -1, and the order is never detected.
        if (count > bestCount) {
            bestCount = count;
            layout.dateColumn = static_cast<int>(column);
        }
    }
    if (layout.dateColumn < 0) return layout;
    layout.dateOrder = DetectDateOrder(content, layout);
    return layout;
}

DateOrder DetectDateOrder(std::string_view content, const PublishedLayout& layout) {
    // Every line counts here, not only the sample: the one day above 12 may come late in the file.
    bool dayFirst = false;
    bool monthFirst = false;
    bool yearLast = false;
    bool yearFirst = false;
    bool skipHeader = layout.header;
    for (std::string_view line : SplitTextLines(WithoutByteOrderMark(content))) {
        if (TrimSpace(line).empty()) continue;
        if (skipHeader) {
            skipHeader = false;
            continue;
        }
        const auto fields = SplitFields(line, layout.separator);
        // Without a usable date column no line counts, so the result is Unknown.
        if (layout.dateColumn < 0 || static_cast<std::size_t>(layout.dateColumn) >= fields.size()) continue;
        const auto date = ReadDateText(fields[static_cast<std::size_t>(layout.dateColumn)]);
        if (!date) continue;
        if (date->yearFirst) {
            yearFirst = true;
            continue;
        }
        yearLast = true;
        // Example: "25/05/2024" sets dayFirst and "05/25/2024" sets monthFirst, so seeing both
        // gives Unknown. "05/06/2024" sets neither.
        if (date->first > 12) dayFirst = true;
        if (date->second > 12) monthFirst = true;
    }
    // Year-last dates decide whenever there are any, even in a file that also holds year-first
    // dates.
    if (yearLast) {
        if (dayFirst == monthFirst) return DateOrder::Unknown;  // no evidence, or contradicting evidence
        return dayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
    }
    return yearFirst ? DateOrder::YearMonthDay : DateOrder::Unknown;
}

std::optional<DateOrder> ParseDateOrder(std::string_view text) {
    // Only these exact lowercase words match; Unknown has no word.
    if (text == "mdy") return DateOrder::MonthDayYear;
    if (text == "dmy") return DateOrder::DayMonthYear;
    if (text == "ymd") return DateOrder::YearMonthDay;
    return std::nullopt;
}

const char* DateOrderName(DateOrder order) {
    switch (order) {
        case DateOrder::MonthDayYear: return "mdy";
        case DateOrder::DayMonthYear: return "dmy";
        case DateOrder::YearMonthDay: return "ymd";
        case DateOrder::Unknown: break;
    }
    return "";
}

}  // namespace tesseron
