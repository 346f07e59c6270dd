/*
 * Converts drawing labels between their typed form, their day number and a calendar date. Day
 * numbers count from 30 December 1899, so 2000-01-01 is 36526 and 2009-03-18 is 39890. A label is
 * read as a plain whole number first and as a year-first date second. Only day numbers inside the
 * label range are shown as dates or stored as numbers.
 */
#include "data/core/DrawLabel.h"

#include "common/NumberText.h"

#include <chrono>

namespace tesseron {

namespace {

constexpr std::chrono::sys_days kDayZero{std::chrono::year{1899} / std::chrono::December / 30};

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char character : text) {
        if (character < '0' || character > '9') return false;
    }
    return true;
}

std::optional<int> WholeNumber(std::string_view text) {
    // The limit of nine digits keeps the value within a 32-bit int. A longer number is not treated
    // as a number at all.
    if (!AllDigits(text) || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char character : text) value = value * 10 + (character - '0');
    return value;
}

std::optional<CalendarDate> YearFirstDate(std::string_view text) {
    const auto first = text.find_first_of("-/.");
    if (first == std::string_view::npos) return std::nullopt;
    const char separator = text[first];
    // The second separator has to be the same character as the first, so "2009-03/18" is refused.
    const auto second = text.find(separator, first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto year = WholeNumber(text.substr(0, first));
    const auto month = WholeNumber(text.substr(first + 1, second - first - 1));
    const auto day = WholeNumber(text.substr(second + 1));
    // The year must be written with exactly four digits, and all three parts must be digits only,
    // so "2009-03-18x" fails.
    if (!year || !month || !day || text.substr(0, first).size() != 4) return std::nullopt;
    const CalendarDate date{*year, *month, *day};
    // Dates with digits-only parts that do not exist, such as 2009-02-30, are refused here.
    if (!IsCalendarDate(date)) return std::nullopt;
    return date;
}

bool InRange(long dayNumber) { return dayNumber >= kFirstLabelDay && dayNumber <= kLastLabelDay; }

}  // namespace

bool IsCalendarDate(CalendarDate date) {
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return false;
    return std::chrono::year_month_day{std::chrono::year{date.year},
                                       std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}}
        .ok();
}

long DayNumber(CalendarDate date) {
    const std::chrono::sys_days day{std::chrono::year{date.year} /
                                    std::chrono::month{static_cast<unsigned>(date.month)} /
                                    std::chrono::day{static_cast<unsigned>(date.day)}};
    return static_cast<long>((day - kDayZero).count());
}

CalendarDate DateOfDayNumber(long dayNumber) {
    const std::chrono::year_month_day date{kDayZero + std::chrono::days{dayNumber}};
    return CalendarDate{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::optional<long> LabelDayNumber(std::string_view label) {
    const std::string_view trimmed = TrimBlanks(label);
    // A plain number is taken as a day number whatever it was typed as. A drawing number of 40000
    // therefore falls inside the range and is shown as a date.
    if (const auto whole = WholeNumber(trimmed)) return *whole;
    if (const auto date = YearFirstDate(trimmed)) return DayNumber(*date);
    return std::nullopt;
}

std::optional<CalendarDate> LabelDate(std::string_view label) {
    const auto dayNumber = LabelDayNumber(label);
    // The range check keeps DateOfDayNumber away from day numbers that are not in the five-digit
    // span.
    if (!dayNumber || !InRange(*dayNumber)) return std::nullopt;
    return DateOfDayNumber(*dayNumber);
}

std::string StoredLabel(std::string_view typed) {
    const auto dayNumber = LabelDayNumber(typed);
    // Dates and in-range numbers are stored as trimmed decimal text, so " 2009.03.18 " and
    // "039890" both become "39890". Anything out of range keeps its typed text, blanks included.
    if (dayNumber && InRange(*dayNumber)) return std::to_string(*dayNumber);
    return std::string(typed);
}

}  // namespace tesseron
