#pragma once
// The layout of a drawing file as a lottery or a data site publishes it: fields separated by
// a comma, a semicolon or a tab (with CSV quoting), maybe a header line, one column holding the
// date. Detection is kept apart from reading so that the window can show what was detected and
// let the user change it before anything is stored.

#include "data/core/DrawLabel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

enum class DateOrder { Unknown, MonthDayYear, DayMonthYear, YearMonthDay };

struct PublishedLayout {
    char separator = ',';
    bool header = false;
    int dateColumn = -1;  // from 0; -1: no column holds dates
    DateOrder dateOrder = DateOrder::Unknown;

    bool operator==(const PublishedLayout&) const = default;
};

// Why a layout cannot be read at all (the whole file is refused, nothing is stored).
enum class LayoutProblem { None, NoDateColumn, DateOrderUnknown };
LayoutProblem ProblemOf(const PublishedLayout& layout);

// The content without a UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view content);

// Whether the content is a published layout rather than the program's own drawing text
// ("label numbers-bonus", blanks only): one of its first lines holds a comma, a semicolon or a tab.
bool IsPublishedFile(std::string_view content);

// The fields of one line: split at the separator outside double quotes, quotes removed ("" is
// one quote), blanks and tabs around a field dropped.
std::vector<std::string> SplitFields(std::string_view line, char separator);

// A date in one of the usual forms: year first (2024-05-25, 2024/5/25, 2024.05.25) is always read
// year, month, day; year last (05/25/2024, 25.05.2024, 5-25-2024) needs the order of day and
// month. A time after the date ("2024-05-25 00:00", "2024-05-25T20:00") is ignored.
struct DateText {
    bool yearFirst = false;
    int year = 0;
    int first = 0;   // year first: the month; year last: the first part
    int second = 0;  // year first: the day; year last: the second part
};
std::optional<DateText> ReadDateText(std::string_view field);
std::optional<CalendarDate> ToCalendarDate(const DateText& text, DateOrder order);

// Everything the reader needs, taken from the file itself. The order stays Unknown when no date
// of the file tells day from month, or when the dates contradict each other.
// A separator given by the user is taken as it is and the rest detected under it.
PublishedLayout DetectPublishedLayout(std::string_view content, std::optional<char> separator = std::nullopt);

// The order of day and month told by the dates of the given column (after a user changed the
// separator, the header or the column, the order is detected again under the new choice).
DateOrder DetectDateOrder(std::string_view content, const PublishedLayout& layout);

// "mdy", "dmy", "ymd" (the command line's --date-order); nullopt for anything else.
std::optional<DateOrder> ParseDateOrder(std::string_view text);
const char* DateOrderName(DateOrder order);  // "mdy", "dmy", "ymd" or "" for Unknown

}  // namespace tesseron
