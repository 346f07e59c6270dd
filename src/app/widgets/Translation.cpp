/*
 * Gives named controls their captions from the language table, keyed by object name.
 * IsTranslatable picks which objects take text, TranslateControl sets it by kind of control, and
 * TranslateWindow walks a window's descendants and rebuilds accessible names. WindowRegistry
 * yields only live windows, so TranslateAllForms can retranslate every open form.
 */
#include "app/widgets/Translation.h"

#include "app/widgets/AccessibleNames.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace tesseron {

namespace {
bool HasOwnName(const QObject* object) {
    const QString name = object->objectName();
    // Unnamed objects, and names beginning "qt_" that Qt gives its internal children, have no key
    // in the table.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

QList<QObject*> ControlsOf(QWidget* window) {
    QList<QObject*> controls;
    // findChildren searches recursively, so controls inside groups and menus are found too.
    for (QObject* child : window->findChildren<QObject*>()) {
        if (IsTranslatable(child)) controls.append(child);
    }
    return controls;
}
}  // namespace

bool IsTranslatable(const QObject* object) {
    // Setting the keepsOwnText property opts a named control out.
    if (!HasOwnName(object) || object->property("keepsOwnText").toBool()) return false;
    if (qobject_cast<const QMenu*>(object) || qobject_cast<const QGroupBox*>(object) ||
        qobject_cast<const QLabel*>(object) || qobject_cast<const QRadioButton*>(object) ||
        qobject_cast<const QPushButton*>(object)) {
        return true;
    }
    // Menu items: actions that are not toolbar buttons (those carry pictures and tooltips).
    if (const auto* action = qobject_cast<const QAction*>(object)) {
        return !action->isSeparator() && !action->property("toolbarKey").toBool();
    }
    return false;
}

void TranslateControl(QObject* control, const Localization& localization) {
    if (!IsTranslatable(control)) return;
    const QString text = localization.Text(control->objectName());
    if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(text);
    }
}

void TranslateWindow(QWidget* window, const Localization& localization) {
    for (QObject* control : ControlsOf(window)) TranslateControl(control, localization);
    // Names built from captions are built again with them.
    ApplyAccessibleNames(window, localization);
}

QStringList TranslatableNames(QWidget* window) {
    QStringList names;
    for (QObject* control : ControlsOf(window)) {
        // Controls sharing an object name share one key, so each name appears once, in order of
        // first appearance.
        if (!names.contains(control->objectName())) names.append(control->objectName());
    }
    return names;
}

QList<QWidget*> WindowRegistry::Windows() const {
    QList<QWidget*> alive;
    for (const QPointer<QWidget>& window : windows_) {
        // A QPointer turns null when its window is destroyed, so closed windows are skipped.
        if (window) alive.append(window.data());
    }
    return alive;
}

void TranslateAllForms(const WindowRegistry& registry, const Localization& localization) {
    for (QWidget* window : registry.Windows()) TranslateWindow(window, localization);
}

}  // namespace tesseron
