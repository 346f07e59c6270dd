#pragma once
// Names for screen readers. Every control a user can reach gets an accessible name in the
// current language, worked out from (first match wins):
//   1. a table key given to it (SetAccessibleKey), numbered when it is one of a control array
//      ("Number 7" for the seventh member);
//   2. a label it is linked to (SetAccessibleLabel), with an optional second key for its part
//      ("Sum, lowest");
//   3. the label whose buddy it is;
//   4. its own caption (buttons, check boxes with text);
//   5. its tooltip.
// A tooltip also becomes the description. TranslateWindow applies this after the captions,
// so the names follow every language switch.

#include "app/widgets/Localization.h"

#include <optional>
#include <string_view>

class QLabel;
class QToolBar;
class QWidget;

namespace tesseron {

// A member of a control array is numbered from its index: `firstIndex` is the index that
// reads "1", and nullopt leaves the name unnumbered (a label box that shares its array name).
void SetAccessibleKey(QWidget* control, std::string_view key, std::optional<int> firstIndex = 0);
void SetAccessibleLabel(QWidget* control, QLabel* label, std::string_view partKey = {});

// Names every control of `root`'s window under `root`.
void ApplyAccessibleNames(QWidget* root, const Localization& localization);

// The ">>" button a toolbar shows, in a narrow window, for the buttons that do not fit: it
// takes no focus, so the walk above does not reach it.
void NameToolbarOverflow(QToolBar* toolbar, const Localization& localization);

// The controls under `root` that take keyboard focus (what a screen reader user reaches).
QList<QWidget*> FocusableControls(QWidget* root);

}  // namespace tesseron
