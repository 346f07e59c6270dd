#include "app/widgets/InputRules.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace tesseron {

namespace {
// Tab, Return and Escape carry a control character as their text ("\t", "\r", "\x1b"): they
// move the focus or act on the window and must reach it, as must arrows, Delete, Backspace and
// shortcuts with Ctrl or Alt (access keys).
bool TypesACharacter(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() || !text.front().isPrint()) return false;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return false;
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
}  // namespace

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) return false;
    if (!TypesACharacter(*key)) return false;
    const QChar character = key->text().front();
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
    if (box == nullptr || !TypesACharacter(*key)) return false;
    return box->text().size() - box->selectedText().size() >= limit_;
}

void LimitTypedLength(QLineEdit* box, int limit) { box->installEventFilter(new TypedLengthLimit(limit, box)); }

void AcceptDigitsOnly(QLineEdit* box, bool allowComma) { box->installEventFilter(new DigitKeyFilter(allowComma, box)); }

void SelectAllWhenEntered(QLineEdit* box) { box->installEventFilter(new SelectAllOnEntry(box)); }

void PassTabOn(QAbstractItemView* view) { view->setTabKeyNavigation(false); }

}  // namespace tesseron
