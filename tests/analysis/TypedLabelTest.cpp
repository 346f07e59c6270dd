#include "analysis/core/TypedLabel.h"

#include <gtest/gtest.h>

namespace tesseron {
namespace {

using Kind = TypedLabel::Kind;

// 2024-05-31 is day 45443; 2000-01-01 is 36526 and 2099-12-31 is 73050.
TEST(TypedLabelTest, ReadsTheShownTheIsoAndTheImportFormsAsOneStoredDate) {
    const LabelReading portuguese{"dd/MM/yyyy", DateOrder::Unknown};
    const LabelReading english{"M/d/yy", DateOrder::Unknown};
    const LabelReading chinese{"y/M/d", DateOrder::Unknown};
    const LabelReading quotedChinese{"yyyy'年'M'月'd'日'", DateOrder::Unknown};
    const LabelReading commandLine{"", DateOrder::Unknown};
    const LabelReading dayFirstLine{"", DateOrder::DayMonthYear};
    const LabelReading monthFirstLine{"", DateOrder::MonthDayYear};
    const struct {
        const char* typed;
        LabelReading reading;
        Kind kind;
        const char* stored;
    } cases[] = {
        // the locale's short date, as the panels show it
        {"31/05/2024", portuguese, Kind::Date, "45443"},
        {"01/06/2024", portuguese, Kind::Date, "45444"},  // read day first, not as 6 January
        {"1/6/24", portuguese, Kind::Date, "45444"},
        {"5/31/24", english, Kind::Date, "45443"},
        {"6/1/2024", english, Kind::Date, "45444"},
        {"24/5/31", chinese, Kind::Date, "45443"},
        {"2024年5月31日", quotedChinese, Kind::Date, "45443"},
        // ISO and the other year-first forms, whatever the locale
        {" 2024-05-31 ", portuguese, Kind::Date, "45443"},
        {"2024/5/31", english, Kind::Date, "45443"},
        {"2024.05.31", commandLine, Kind::Date, "45443"},
        {"2024-05-31T20:00", commandLine, Kind::Date, "45443"},
        // what the store itself shows as a date is read as one, never asked about as text
        {"2024-005-31", portuguese, Kind::Date, "45443"},
        {"2024/5/031", commandLine, Kind::Date, "45443"},
        {"2024/5/3276831", commandLine, Kind::Text, "2024/5/3276831"},
        // year-last import forms: a day above 12 tells the order, otherwise the given order does
        {"31.05.2024", english, Kind::Date, "45443"},
        {"31/05/2024", commandLine, Kind::Date, "45443"},
        {"05-31-2024", commandLine, Kind::Date, "45443"},
        {"01/06/2024", dayFirstLine, Kind::Date, "45444"},
        {"06/01/2024", monthFirstLine, Kind::Date, "45444"},
        {"01/06/2024", commandLine, Kind::Ambiguous, "01/06/2024"},
        // drawing numbers and day numbers stay as typed
        {"2024061", portuguese, Kind::Number, "2024061"},
        {"45443", commandLine, Kind::Number, "45443"},
        // dates the label range cannot carry, impossible dates and plain text are kept as text
        {"1999-12-31", commandLine, Kind::OutOfRange, "1999-12-31"},
        {"31/12/1999", portuguese, Kind::OutOfRange, "31/12/1999"},
        {"31/02/2024", portuguese, Kind::Text, "31/02/2024"},
        {"2024-13-01", commandLine, Kind::Text, "2024-13-01"},
        {"Draw 12", portuguese, Kind::Text, "Draw 12"},
        {"31/05", portuguese, Kind::Text, "31/05"},
        {"31/05/2024/7", portuguese, Kind::Text, "31/05/2024/7"},
        {"   ", portuguese, Kind::Empty, ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.typed) + " under \"" + item.reading.shortDatePattern + "\"");
        const TypedLabel label = ReadTypedLabel(item.typed, item.reading);
        EXPECT_EQ(label.kind, item.kind);
        EXPECT_EQ(label.stored, item.stored);
    }
}

TEST(TypedLabelTest, AStoredDateIsShownAsTheDateThatWasTyped) {
    const TypedLabel label = ReadTypedLabel("31/05/2024", {"dd/MM/yyyy", DateOrder::Unknown});
    ASSERT_EQ(label.kind, Kind::Date);
    const auto shown = LabelDate(label.stored);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->year, 2024);
    EXPECT_EQ(shown->month, 5);
    EXPECT_EQ(shown->day, 31);
}

TEST(TypedLabelTest, TellsWhereATextLabelSortsAgainstTheDates) {
    const struct {
        const char* stored;
        TextLabelPlace place;
    } cases[] = {
        {"Draw 12", TextLabelPlace::AfterEveryDate},
        {"31/05/2024", TextLabelPlace::AfterEveryDate},  // what a Portuguese date became before
        {"31/12/1999", TextLabelPlace::AfterEveryDate},
        {"1999-12-31", TextLabelPlace::BeforeEveryDate},  // a year-first date sorts by its date
        {"2100-01-01", TextLabelPlace::AfterEveryDate},
    };
    for (const auto& item : cases) EXPECT_EQ(PlaceOfTextLabel(item.stored), item.place) << item.stored;
}

}  // namespace
}  // namespace tesseron
