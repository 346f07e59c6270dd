#include "analysis/core/TypedLabel.h"

#include "common/NumberText.h"
#include "data/core/DrawingOrder.h"

#include <array>
#include <optional>
#include <vector>

namespace tesseron {

namespace {

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char character : text) {
        if (!IsDigit(character)) return false;
    }
    return true;
}

// The order of day ('d'), month ('M') and year ('y') in a Qt date pattern; quoted literals
// ("yyyy'年'M'月'd'日'") are skipped. Empty unless all three appear once each.
std::string FieldOrder(std::string_view pattern) {
    std::string order;
    bool quoted = false;
    char last = 0;
    for (char character : pattern) {
        if (character == '\'') {
            quoted = !quoted;
            last = 0;
            continue;
        }
        if (quoted) continue;
        if ((character == 'd' || character == 'M' || character == 'y') && character != last) {
            order += character;
        }
        last = character;
    }
    if (order.size() != 3 || order.find('d') == std::string::npos || order.find('M') == std::string::npos ||
        order.find('y') == std::string::npos) {
        return {};
    }
    return order;
}

// The runs of digits of a text whose other characters are separators (no letters): "31/05/2024"
// gives 31, 05, 2024. Nullopt when a letter appears or a run is longer than four digits.
std::optional<std::vector<std::string_view>> DigitRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t index = 0;
    while (index < text.size()) {
        const char character = text[index];
        if (IsDigit(character)) {
            const std::size_t start = index;
            while (index < text.size() && IsDigit(text[index])) ++index;
            if (index - start > 4) return std::nullopt;
            runs.push_back(text.substr(start, index - start));
            continue;
        }
        const auto byte = static_cast<unsigned char>(character);
        if ((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')) return std::nullopt;
        // A separator of a date written in CJK characters (年 月 日) is a multi-byte character.
        if (byte >= 0x80 || character == '/' || character == '-' || character == '.' || character == ' ' ||
            character == ',') {
            ++index;
            continue;
        }
        return std::nullopt;
    }
    return runs;
}

int ValueOf(std::string_view digits) {
    int value = 0;
    for (char character : digits) value = value * 10 + (character - '0');
    return value;
}

std::optional<CalendarDate> DateInPattern(std::string_view text, std::string_view pattern) {
    const std::string order = FieldOrder(pattern);
    if (order.empty()) return std::nullopt;
    const auto runs = DigitRuns(text);
    if (!runs || runs->size() != 3) return std::nullopt;
    CalendarDate date{};
    for (std::size_t field = 0; field < 3; ++field) {
        const std::string_view run = (*runs)[field];
        const int value = ValueOf(run);
        switch (order[field]) {
            case 'd':
                if (run.size() > 2) return std::nullopt;
                date.day = value;
                break;
            case 'M':
                if (run.size() > 2) return std::nullopt;
                date.month = value;
                break;
            default:
                // A short date may show the year with two digits: labels only carry this century.
                if (run.size() == 2) date.year = 2000 + value;
                else if (run.size() == 4) date.year = value;
                else return std::nullopt;
        }
    }
    if (!IsCalendarDate(date)) return std::nullopt;
    return date;
}

TypedLabel DateLabel(const CalendarDate& date) {
    const long dayNumber = DayNumber(date);
    if (dayNumber < kFirstLabelDay || dayNumber > kLastLabelDay) return {TypedLabel::Kind::OutOfRange, {}, date};
    return {TypedLabel::Kind::Date, std::to_string(dayNumber), date};
}

}  // namespace

TypedLabel ReadTypedLabel(std::string_view typed, const LabelReading& reading) {
    const std::string_view label = TrimBlanks(typed);
    if (label.empty()) return {};
    // Drawing numbers (and day numbers, which a store already holds) stay as typed.
    if (AllDigits(label)) return {TypedLabel::Kind::Number, std::string(label), {}};
    auto withText = [label](TypedLabel read) {
        if (read.kind != TypedLabel::Kind::Date) read.stored = std::string(label);
        return read;
    };

    const auto importForm = ReadDateText(label);
    if (importForm && importForm->yearFirst) {
        if (const auto date = ToCalendarDate(*importForm, DateOrder::YearMonthDay)) return withText(DateLabel(*date));
    }
    if (const auto date = DateInPattern(label, reading.shortDatePattern)) return withText(DateLabel(*date));
    if (importForm && !importForm->yearFirst) {
        DateOrder order = reading.order;
        if (order == DateOrder::Unknown || order == DateOrder::YearMonthDay) {
            // A part above 12 can only be the day.
            if (importForm->first > 12) order = DateOrder::DayMonthYear;
            else if (importForm->second > 12) order = DateOrder::MonthDayYear;
            else return {TypedLabel::Kind::Ambiguous, std::string(label), {}};
        }
        if (const auto date = ToCalendarDate(*importForm, order)) return withText(DateLabel(*date));
    }
    // The store reads zero-padded year-first parts too ("2024-005-31"); what it would show as a
    // date is one here, so no label is asked about as text and then shown and sorted as a date.
    if (const auto date = LabelDate(label)) return withText(DateLabel(*date));
    return {TypedLabel::Kind::Text, std::string(label), {}};
}

TextLabelPlace PlaceOfTextLabel(std::string_view stored) {
    // Against the first and the last date a label can carry, in the one order of drawings.
    if (CompareDrawingLabels(stored, std::to_string(kLastLabelDay)) > 0) return TextLabelPlace::AfterEveryDate;
    if (CompareDrawingLabels(stored, std::to_string(kFirstLabelDay)) < 0) return TextLabelPlace::BeforeEveryDate;
    return TextLabelPlace::AmongDates;
}

}  // namespace tesseron
