#pragma once
// Drawing labels: a drawing number as written, or a date stored as its day number (whole days
// since 30 December 1899) so that labels of one game sort by date as text. Only dates from
// 1 January 2000 (day 36526) to 31 December 2099 (day 73050) count: their day numbers all have
// five digits, so text order stays date order.

#include <optional>
#include <string>
#include <string_view>

namespace tesseron {

inline constexpr long kFirstLabelDay = 36526;  // 2000-01-01
inline constexpr long kLastLabelDay = 73050;   // 2099-12-31

struct CalendarDate {
    int year;
    int month;
    int day;
};

// Whether the date is a day of the calendar. Each field is bounded before std::chrono holds it:
// its day and month keep a byte and its year a short, so a day of 3276831 would wrap to 31.
bool IsCalendarDate(CalendarDate date);

long DayNumber(CalendarDate date);
CalendarDate DateOfDayNumber(long dayNumber);

// The day number a label stands for: a plain whole number is a day number; a date written
// year first ("2009-03-18", "2009/3/18", "2009.03.18") is converted. Nullopt for anything else.
std::optional<long> LabelDayNumber(std::string_view label);

// The date a label is shown as, when it is a date in the range; nullopt: show it as stored.
std::optional<CalendarDate> LabelDate(std::string_view label);

// How a typed label is stored: a date in the range becomes its day number, anything else
// is stored as typed.
std::string StoredLabel(std::string_view typed);

}  // namespace tesseron
