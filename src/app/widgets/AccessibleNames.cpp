/*
 * Gives the focusable controls of a window spoken names and descriptions for screen readers.
 * Callers first tag controls through SetAccessibleKey or SetAccessibleLabel, which only store
 * dynamic properties. ApplyAccessibleNames later walks the window's focusable controls and builds
 * each name from the first source that applies: the key's localized text, a linked label, a buddy
 * label, the button text, the selected tab, and finally the tool tip. Tab bars also get a
 * connection, made once per bar, that renames them when the selection changes.
 */
#include "app/widgets/AccessibleNames.h"

#include "app/widgets/ControlArray.h"
#include "app/widgets/PlainCaption.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace tesseron {

namespace {
constexpr const char* kKeyProperty = "accessibleKey";
constexpr const char* kLabelProperty = "accessibleLabel";
constexpr const char* kPartProperty = "accessiblePartKey";
constexpr const char* kTabFollowerProperty = "accessibleFollowsTab";
// Names of the dynamic properties by which the setters below pass their tags to
// ApplyAccessibleNames.
constexpr const char* kFirstIndexProperty = "accessibleFirstIndex";  // unset: not numbered

// Captions may carry access keys and line breaks that a reader would spell out.
QString Spoken(const QString& text) { return PlainCaption(text).simplified(); }

// Numbering needs both the control's "index" property and a first index. With index 5 and first
// index 4, "Ball" becomes "Ball 2".
QString Numbered(QWidget* control, const QString& text) {
    const QVariant index = control->property("index");
    const QVariant first = control->property(kFirstIndexProperty);
    return index.isValid() && first.isValid() ? QStringLiteral("%1 %2").arg(text).arg(index.toInt() - first.toInt() + 1)
                                              : text;
}

// A set key ends the search even when its text is empty; the caller then leaves the control's name
// as it was.
QString NameOf(QWidget* control, const Localization& localization, const QHash<QWidget*, QLabel*>& buddies) {
    const QByteArray key = control->property(kKeyProperty).toByteArray();
    if (!key.isEmpty())
        return Numbered(control, Spoken(localization.Text(std::string_view(key.constData(), key.size()))));
    // qobject_cast gives null when no label was stored, and the search goes on.
    if (auto* label = qobject_cast<QLabel*>(control->property(kLabelProperty).value<QObject*>())) {
        QString name = Spoken(label->text());
        const QByteArray part = control->property(kPartProperty).toByteArray();
        // A part key adds its text after a comma, giving for example "Range, end".
        if (!part.isEmpty())
            name += QStringLiteral(", ") + localization.Text(std::string_view(part.constData(), part.size()));
        return name;
    }
    // Buddies come from the map built in ApplyAccessibleNames, keyed by the labelled control.
    if (QLabel* buddy = buddies.value(control)) {
        if (!buddy->text().isEmpty()) return Spoken(buddy->text());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (!button->text().isEmpty()) return Spoken(button->text());
    }
    if (auto* bar = qobject_cast<QTabBar*>(control)) {
        if (bar->currentIndex() >= 0) return Spoken(bar->tabText(bar->currentIndex()));
    }
    // The last resort; an empty tool tip gives an empty name.
    return Spoken(control->toolTip());
}

// A tab widget (and its tab bar, which takes the focus for it) is announced by its selected
// tab, so the name moves with the selection.
void NameAfterSelectedTab(QTabBar* bar) {
    // Without a selected tab or tab text, the current names are kept.
    const QString name = bar->currentIndex() >= 0 ? Spoken(bar->tabText(bar->currentIndex())) : QString();
    if (name.isEmpty()) return;
    bar->setAccessibleName(name);
    // The enclosing tab widget takes the same name, so it is announced by the selection too.
    if (auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget())) tabs->setAccessibleName(name);
}

void FollowSelectedTab(QTabBar* bar) {
    // The property guards against a second connection when ApplyAccessibleNames runs again on the
    // same window.
    if (bar->property(kTabFollowerProperty).toBool()) return;
    bar->setProperty(kTabFollowerProperty, true);
    // The bar is the context object, so the connection ends with the bar.
    QObject::connect(bar, &QTabBar::currentChanged, bar, [bar] { NameAfterSelectedTab(bar); });
}
}  // namespace

void SetAccessibleKey(QWidget* control, std::string_view key, std::optional<int> firstIndex) {
    control->setProperty(kKeyProperty, QByteArray(key.data(), static_cast<qsizetype>(key.size())));
    // nullopt stores an invalid QVariant, which removes the property and so any numbering set
    // before.
    control->setProperty(kFirstIndexProperty, firstIndex ? QVariant(*firstIndex) : QVariant());
}

void SetAccessibleLabel(QWidget* control, QLabel* label, std::string_view partKey) {
    control->setProperty(kLabelProperty, QVariant::fromValue<QObject*>(label));
    // An empty partKey stores an empty array, so NameOf adds no part.
    control->setProperty(kPartProperty, QByteArray(partKey.data(), static_cast<qsizetype>(partKey.size())));
}

void NameToolbarOverflow(QToolBar* toolbar, const Localization& localization) {
    // This is the object name Qt gives a toolbar's extension button; when no such child exists,
    // nothing is named.
    if (auto* more = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        more->setAccessibleName(localization.Text("acc_moretools"));
    }
}

QList<QWidget*> FocusableControls(QWidget* root) {
    QList<QWidget*> controls;
    // findChildren searches recursively, so controls nested in layouts and containers are
    // included.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Popups (a combo box's list) are their own windows, and a control with a focus proxy
        // hands the focus on.
        if (widget->window() != root->window() || widget->focusProxy() != nullptr) continue;
        // Only controls that can take the focus are named, since those are the ones a reader
        // announces.
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        controls.append(widget);
    }
    return controls;
}

void ApplyAccessibleNames(QWidget* root, const Localization& localization) {
    // The map runs from control to label; when two labels share a buddy, the later one replaces
    // the earlier.
    QHash<QWidget*, QLabel*> buddies;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) buddies.insert(label->buddy(), label);
    }
    for (QWidget* control : FocusableControls(root)) {
        if (auto* bar = qobject_cast<QTabBar*>(control)) {
            FollowSelectedTab(bar);
            NameAfterSelectedTab(bar);
        }
        const QString name = NameOf(control, localization, buddies);
        // An empty name leaves whatever accessible name the control already had.
        if (!name.isEmpty()) control->setAccessibleName(name);
        // A combo box's drop-down list is a window of its own to a screen reader.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo != nullptr && !name.isEmpty()) {
            // A combo box's drop-down list is only named when the combo box itself got a name.
            combo->view()->setAccessibleName(name);
        }
        // The tool tip becomes the spoken description, cleaned the same way as the names.
        if (!control->toolTip().isEmpty()) control->setAccessibleDescription(Spoken(control->toolTip()));
    }
}

}  // namespace tesseron
