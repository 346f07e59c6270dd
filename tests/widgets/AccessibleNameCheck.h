#pragma once
// The screen reader's view of a window, for tests: every control that takes the keyboard
// focus must expose a name.

#include "app/widgets/AccessibleNames.h"

#include <QAccessible>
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
                       .arg(control->objectName(), index.isValid() ? QStringLiteral("(%1)").arg(index.toInt()) : QString(),
                            QString::fromLatin1(control->metaObject()->className()));
    }
    return unnamed;
}

}  // namespace tesseron::testing
