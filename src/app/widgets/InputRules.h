#pragma once
// The keyboard rules of the numeric boxes: only digits and Backspace are typed (and the
// comma where a box takes lists); other character keys are swallowed, pasting is not
// filtered. Some boxes also select their whole text when entered, so typing replaces it.

#include <QObject>

class QAbstractItemView;
class QLineEdit;

namespace tesseron {

class DigitKeyFilter final : public QObject {
public:
    DigitKeyFilter(bool allowComma, QObject* parent) : QObject(parent), allowComma_(allowComma) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowComma_;
};

class SelectAllOnEntry final : public QObject {
public:
    explicit SelectAllOnEntry(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Typing stops at `limit` characters; texts set by the program are not limited.
class TypedLengthLimit final : public QObject {
public:
    TypedLengthLimit(int limit, QObject* parent) : QObject(parent), limit_(limit) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int limit_;
};

void AcceptDigitsOnly(QLineEdit* box, bool allowComma = false);
void LimitTypedLength(QLineEdit* box, int limit);
void SelectAllWhenEntered(QLineEdit* box);
// A table or list that is read, not edited cell by cell: Tab goes on to the next control even
// once a cell is current (Qt's tables keep Tab for their cells); the arrows still move inside.
void PassTabOn(QAbstractItemView* view);

}  // namespace tesseron
