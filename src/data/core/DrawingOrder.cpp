/*
 * Orders drawing labels by first reducing each one to a key. KeyOf trims the label and decides
 * whether it is a date, a whole number or plain text, and keeps the day number or the digits
 * without leading zeros. CompareDrawingLabels ranks keys by kind, then by day, or by digit count
 * and then digits. Any remaining tie is settled by comparing the untrimmed labels as text, so two
 * distinct labels never compare equal.
 */
#include "data/core/DrawingOrder.h"

#include "common/NumberText.h"
#include "data/core/DrawLabel.h"

namespace tesseron {

namespace {

enum class LabelKind { Date = 0, Number = 1, Text = 2 };

struct LabelKey {
    LabelKind kind;
    long day = 0;             // dates
    std::string_view digits;  // numbers, without leading zeros (any length)
};

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char character : text) {
        if (character < '0' || character > '9') return false;
    }
    return true;
}

// The range check runs first, so an all-digit label that reads as an in-range day is a date.
// Outside the range, all digits make a number, and any other day reading still makes a date.
LabelKey KeyOf(std::string_view label) {
    const std::string_view trimmed = TrimBlanks(label);
    const auto day = LabelDayNumber(trimmed);
    if (day && *day >= kFirstLabelDay && *day <= kLastLabelDay) return {LabelKind::Date, *day, {}};
    if (AllDigits(trimmed)) {
        std::string_view digits = trimmed;
        while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
        return {LabelKind::Number, 0, digits};
    }
    // A date written out is a date whatever its year (the shipped histories begin in 1982).
    if (day) return {LabelKind::Date, *day, {}};
    return {LabelKind::Text, 0, {}};
}

int Sign(long value) { return (value > 0) - (value < 0); }

int CompareText(std::string_view left, std::string_view right) { return Sign(left.compare(right)); }

}  // namespace

int CompareDrawingLabels(std::string_view left, std::string_view right) {
    const LabelKey leftKey = KeyOf(left);
    const LabelKey rightKey = KeyOf(right);
    if (leftKey.kind != rightKey.kind) return static_cast<int>(leftKey.kind) < static_cast<int>(rightKey.kind) ? -1 : 1;
    switch (leftKey.kind) {
        case LabelKind::Date:
            if (leftKey.day != rightKey.day) return leftKey.day < rightKey.day ? -1 : 1;
            break;
        case LabelKind::Number:
            // Compared as digit strings, so drawing numbers of any length never overflow.
            if (leftKey.digits.size() != rightKey.digits.size()) {
                // More digits means a larger number, so "10" sorts after "9" on length alone.
                return leftKey.digits.size() < rightKey.digits.size() ? -1 : 1;
            }
            if (const int byDigits = CompareText(leftKey.digits, rightKey.digits); byDigits != 0) return byDigits;
            break;
        case LabelKind::Text: break;
    }
    // The tie on raw text puts "007" before "7", because '0' precedes '7'.
    return CompareText(left, right);
}

}  // namespace tesseron
