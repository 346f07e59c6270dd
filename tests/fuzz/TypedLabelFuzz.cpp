// Drawing labels as a user types them: whatever the reading makes of the text, a date is a real
// day in the label range stored as its day number, a number is digits, and nothing else comes
// back as either. The first byte picks the locale's pattern and the date order.

#include "FuzzTarget.h"
#include "analysis/core/TypedLabel.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tesseron::fuzz {

namespace {
bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}
bool ValidDate(CalendarDate date) {
    if (date.month < 1 || date.month > 12 || date.day < 1) return false;
    const CalendarDate back = DateOfDayNumber(DayNumber(date));
    return back.year == date.year && back.month == date.month && back.day == date.day;
}
}  // namespace

void FuzzOneInput(std::span<const std::uint8_t> input) {
    if (input.empty()) return;
    static constexpr std::array<const char*, 5> kPatterns{"dd/MM/yyyy", "M/d/yy", "y/M/d", "dd.MM.yy", ""};
    static constexpr std::array<DateOrder, 4> kOrders{DateOrder::Unknown, DateOrder::DayMonthYear,
                                                      DateOrder::MonthDayYear, DateOrder::YearMonthDay};
    LabelReading reading;
    reading.shortDatePattern = kPatterns[input[0] % kPatterns.size()];
    reading.order = kOrders[(input[0] / kPatterns.size()) % kOrders.size()];
    const std::string_view typed = AsText(input.subspan(1));

    const TypedLabel label = ReadTypedLabel(typed, reading);
    switch (label.kind) {
        case TypedLabel::Kind::Empty:
            if (!label.stored.empty()) FuzzFailure("an empty label stores text");
            break;
        case TypedLabel::Kind::Number:
            if (!AllDigits(label.stored)) FuzzFailure("a drawing number that is not digits: " + label.stored);
            break;
        case TypedLabel::Kind::Date: {
            if (!ValidDate(label.date)) FuzzFailure("a date that is no day of the calendar");
            const long day = DayNumber(label.date);
            if (day < kFirstLabelDay || day > kLastLabelDay) FuzzFailure("a date outside the label range");
            if (label.stored != std::to_string(day)) FuzzFailure("a date not stored as its day number");
            break;
        }
        case TypedLabel::Kind::OutOfRange:
        case TypedLabel::Kind::Ambiguous:
        case TypedLabel::Kind::Text:
            if (label.stored.empty()) FuzzFailure("a label kept as nothing");
            // Kept as text, it must not read back as a date or a drawing number.
            if (label.kind == TypedLabel::Kind::Text && (AllDigits(label.stored) || LabelDate(label.stored)))
                FuzzFailure("text that the store would read as a date or number: " + label.stored);
            (void)PlaceOfTextLabel(label.stored);
            break;
    }
}

}  // namespace tesseron::fuzz
