#pragma once
// Captions by control name: every group box, label, radio button, push button, menu and menu
// item with an objectName takes the text of the key equal to that name. Other kinds of
// widgets (check boxes, text boxes, lists, grids, tab widgets, toolbars) keep their texts.

#include "app/widgets/Localization.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace tesseron {

// True for the kinds whose caption comes from the language table.
bool IsTranslatable(const QObject* object);

void TranslateControl(QObject* control, const Localization& localization);

// Every translatable control of the window (the window itself is not touched: titles are
// set by each window from its own key).
void TranslateWindow(QWidget* window, const Localization& localization);

// The names of the translatable controls of a window (what the table must carry).
QStringList TranslatableNames(QWidget* window);

// The windows loaded so far, in the order they were loaded.
class WindowRegistry {
public:
    void Add(QWidget* window) { windows_.append(window); }
    QList<QWidget*> Windows() const;

private:
    QList<QPointer<QWidget>> windows_;
};

void TranslateAllForms(const WindowRegistry& registry, const Localization& localization);

}  // namespace tesseron
