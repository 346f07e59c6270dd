#pragma once
// On Linux, Qt tells a screen reader a combo box's current entry as the box's name and leaves
// the caption to a label relation, which not every reader follows: a box whose entries are
// values ("Cross", "Dot") would be announced by its value alone. A box given to
// NameComboBoxByCaption is announced by its accessible name (its caption, see
// AccessibleNames.h), its current entry staying its value.

class QComboBox;

namespace tesseron {

void NameComboBoxByCaption(QComboBox* box);

}  // namespace tesseron
