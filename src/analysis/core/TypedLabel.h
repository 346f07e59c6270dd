#pragma once
// What a typed drawing label stands for. A user types a date the way the program shows it (the
// locale's short date), in ISO form or in one of the forms the published-file import reads; each
// is stored as the program stores dates (its day number). A whole number is a drawing number.
// Anything else would be kept as text, which sorts apart from the dates: the caller asks first.

#include "analysis/core/PublishedLayout.h"
#include "data/core/DrawLabel.h"

#include <string>
#include <string_view>

namespace tesseron {

struct TypedLabel {
    // Ambiguous: day and month of a year-last date cannot be told apart without an order.
    // OutOfRange: a date, but outside the years a label can carry as a date.
    enum class Kind { Empty, Number, Date, OutOfRange, Ambiguous, Text };
    Kind kind = Kind::Empty;
    std::string stored;   // what the store keeps: the day number of a date, else the trimmed text
    CalendarDate date{};  // for Date
};

// How labels are read where they are typed or imported.
struct LabelReading {
    // The short date pattern in Qt's letters ("dd/MM/yyyy", "M/d/yy", "y/M/d"); empty where no
    // locale applies (the command line). Only the order of day, month and year is taken from it;
    // any non-digit separates, and a two-digit year is of this century.
    std::string shortDatePattern;
    // The order of a year-last date that the pattern does not read (the command line's
    // --date-order); Unknown: only a date with a day above 12 tells the order itself.
    DateOrder order = DateOrder::Unknown;
};

TypedLabel ReadTypedLabel(std::string_view typed, const LabelReading& reading);

// Where a label kept as text sorts against the stored dates, in the one order of drawings: text
// after every date and drawing number, a year-first date outside the label range by its date.
enum class TextLabelPlace { BeforeEveryDate, AmongDates, AfterEveryDate };
TextLabelPlace PlaceOfTextLabel(std::string_view stored);

}  // namespace tesseron
