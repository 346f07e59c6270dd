/*
 * Gives every CaptionComboBox an accessibility description of its own, through a Qt accessibility
 * factory that the first box constructed registers. The factory answers only to this class's
 * meta-object name and hands out a CaptionComboBoxAccessible. That object reads name, value, popup
 * state and child live from the box at each query.
 */
#include "app/widgets/CaptionComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace tesseron {

namespace {

// The box as a screen reader sees it: the name from the caption, the entry as the value, the
// drop-down list as its one child, and the actions that open and close it.
class CaptionComboBoxAccessible final : public QAccessibleWidget {
public:
    explicit CaptionComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Box()->currentText();
        if (kind == QAccessible::Name) {
            const QString name = Box()->accessibleName();
            // A box with no accessible name falls back to its current entry, so it is still
            // announced by something.
            return name.isEmpty() ? Box()->currentText() : name;
        }
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        // The popup's list view is the only child; any other index has none.
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Returns -1 for null or for any object but the list view, matching child().
        return child != nullptr && child->object() == Box()->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded and collapsed follow whether the popup's list view is visible at the moment of
        // the query.
        state.expanded = Box()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        // Both actions toggle the popup, opening it when hidden and closing it when shown; other
        // action names do nothing.
        if (action != showMenuAction() && action != pressAction()) return;
        if (Box()->view()->isVisible()) {
            Box()->hidePopup();
        } else {
            Box()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* CaptionComboBoxFactory(const QString& className, QObject* object) {
    // Qt asks each factory by class name, and nullptr leaves objects of any other class to the
    // other factories.
    if (className != QLatin1String(CaptionComboBox::staticMetaObject.className())) return nullptr;
    auto* box = qobject_cast<CaptionComboBox*>(object);
    return box != nullptr ? new CaptionComboBoxAccessible(box) : nullptr;
}

}  // namespace

CaptionComboBox::CaptionComboBox(QWidget* parent) : QComboBox(parent) {
    // The function-local static runs the lambda once per process, so only the first box installs
    // the factory, however many boxes are made.
    static const bool installed = [] {
        QAccessible::installFactory(CaptionComboBoxFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace tesseron
