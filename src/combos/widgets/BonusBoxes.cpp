#include "combos/widgets/BonusBoxes.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace tesseron {

BonusBoxes::BonusBoxes(QWidget* parent) : QGroupBox(parent) {
    setObjectName("FramPowerball");
    auto* layout = new QHBoxLayout(this);
    for (std::size_t box = 0; box < boxes_.size(); ++box) {
        auto* edit = new QLineEdit(this);
        SetControlIndex(edit, "Text3", static_cast<int>(box));
        SetAccessibleKey(edit, "acc_bonus");
        edit->setMaximumWidth(40);
        // What a bonus box holds goes into every ticket line, so it takes a number like the
        // other number boxes.
        AcceptDigitsOnly(edit);
        layout->addWidget(edit);
        boxes_[box] = edit;
    }
    layout->addStretch();
}

void BonusBoxes::FitToGame(int powerball) {
    // A game without bonus numbers would otherwise show an empty frame.
    setVisible(powerball > 0);
    for (std::size_t box = 0; box < boxes_.size(); ++box) boxes_[box]->setVisible(static_cast<int>(box) < powerball);
}

QString BonusBoxes::Text(int box) const {
    return box >= 0 && box < 6 ? boxes_[static_cast<std::size_t>(box)]->text() : QString();
}

void BonusBoxes::SetText(int box, const QString& text) {
    if (box >= 0 && box < 6) boxes_[static_cast<std::size_t>(box)]->setText(text);
}

}  // namespace tesseron
