#pragma once
// A combo box that a screen reader announces by its caption. On Linux, Qt tells a combo box's
// current entry as its name and leaves the caption to a label relation, which not every reader
// follows: a box whose entries are values ("Cross", "Dot") would be announced by its value
// alone. This box's name is its accessible name (its caption, see AccessibleNames.h), its
// current entry its value. Qt's own description of combo boxes answers to the class name
// "QComboBox" only, so this class's name is what lets its description take over.

#include <QComboBox>

namespace tesseron {

class CaptionComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit CaptionComboBox(QWidget* parent);
};

}  // namespace tesseron
