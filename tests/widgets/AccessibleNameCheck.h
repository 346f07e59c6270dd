#pragma once
// The screen reader's view of a window, for tests: every control that takes the keyboard
// focus must expose a name.

#include "app/widgets/AccessibleNames.h"

#include <QAccessible>
#include <QMap>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

namespace tesseron::testing {

inline QString SpokenName(QWidget* control) {
    if (!control->accessibleName().isEmpty()) return control->accessibleName();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face != nullptr ? face->text(QAccessible::Name).trimmed() : QString();
}

// "objectName(index) [class]" of each focusable control without a name, hidden ones included:
// a screen reader lists them too, and a hidden box may be shown by the next game switch.
inline QStringList UnnamedControls(QWidget* root) {
    QStringList unnamed;
    for (QWidget* control : FocusableControls(root)) {
        if (!SpokenName(control).isEmpty()) continue;
        const QVariant index = control->property("index");
        unnamed << QStringLiteral("%1%2 [%3]")
                       .arg(control->objectName(),
                            index.isValid() ? QStringLiteral("(%1)").arg(index.toInt()) : QString(),
                            QString::fromLatin1(control->metaObject()->className()));
    }
    return unnamed;
}

inline QString ControlLabel(QWidget* control) {
    const QVariant index = control->property("index");
    return control->objectName() + (index.isValid() ? QStringLiteral("(%1)").arg(index.toInt()) : QString());
}

// The part of `root` a user reads at one time: the page of a tab widget or of a view stack a
// control sits on (the innermost, as only one page of each shows), or `root` itself. Two
// tabs may each have a "Page" box, but within one page a name must say which control it is.
inline QWidget* ReadingScope(QWidget* control, QWidget* root) {
    for (QWidget* up = control; up != nullptr && up != root; up = up->parentWidget()) {
        if (qobject_cast<QStackedWidget*>(up->parentWidget()) != nullptr) return up;
    }
    return root;
}

// "name: control, control" for every name that two focusable controls of one reading scope
// share: a screen reader user could not tell them apart.
inline QStringList RepeatedNames(QWidget* root) {
    QMap<QPair<QWidget*, QString>, QStringList> holders;
    for (QWidget* control : FocusableControls(root)) {
        const QString name = SpokenName(control);
        if (name.isEmpty()) continue;  // UnnamedControls reports those
        holders[{ReadingScope(control, root), name}] << ControlLabel(control);
    }
    QStringList repeated;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        if (it.value().size() > 1) repeated << QStringLiteral("\"%1\": %2").arg(it.key().second, it.value().join(", "));
    }
    return repeated;
}

}  // namespace tesseron::testing
