#include "app/widgets/InputRules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace tesseron {

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) return false;
    const QString text = key->text();
    // Keys that type no character (arrows, Delete, Tab) are not key presses of a character.
    if (text.isEmpty() || key->key() == Qt::Key_Backspace) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QChar character = text.front();
    if (character >= '0' && character <= '9') return false;
    if (allowComma_ && character == ',') return false;
    return true;  // swallowed
}

bool SelectAllOnEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QObject::eventFilter(watched, event);
}

bool TypedLengthLimit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr || key->text().isEmpty() || key->key() == Qt::Key_Backspace) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return box->text().size() - box->selectedText().size() >= limit_;
}

void LimitTypedLength(QLineEdit* box, int limit) { box->installEventFilter(new TypedLengthLimit(limit, box)); }

void AcceptDigitsOnly(QLineEdit* box, bool allowComma) { box->installEventFilter(new DigitKeyFilter(allowComma, box)); }

void SelectAllWhenEntered(QLineEdit* box) { box->installEventFilter(new SelectAllOnEntry(box)); }

}  // namespace tesseron
