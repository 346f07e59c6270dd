/*
 * Builds the wheel's input grid, eight boxes to a row, each preset to its own number, with a
 * word-wrapped note across the fifth row. Each edit by the player runs CheckInput for that box:
 * two characters move the focus on, and a value above the current game's pool size brings
 * message20 and pulls the focus back. ShowBoxes hides the trailing boxes while they keep their
 * room in the grid.
 */
#include "combos/widgets/WheelInputs.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"
#include "common/NumberText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tesseron {

WheelInputs::WheelInputs(AppContext& context, QWidget* parent) : QGroupBox(parent), context_(context) {
    SetControlIndex(this, "FramXuan", 1);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(3);
    for (int index = 0; index < kBoxes; ++index) {
        auto* box = new QLineEdit(QString::fromStdString(TwoDigit(index + 1)), this);
        SetControlIndex(box, "Txtsh", index);
        SetAccessibleKey(box, "acc_number");
        box->setMaximumWidth(34);
        box->setAlignment(Qt::AlignCenter);
        AcceptDigitsOnly(box);
        SelectAllWhenEntered(box);
        // textEdited fires only on the player's typing, so text set by code neither moves the
        // focus nor raises the message.
        connect(box, &QLineEdit::textEdited, this, [this, index] { CheckInput(index); });
        // A hidden box keeps its place, so choosing a smaller wheel does not make the tab jump.
        QSizePolicy keepPlace = box->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        box->setSizePolicy(keepPlace);
        // Row index/8, column index%8: box 9 sits in row 1, column 1, and the 32 boxes fill rows
        // 0..3, leaving row 4 for the note.
        layout->addWidget(box, index / 8, index % 8);
        boxes_[static_cast<std::size_t>(index)] = box;
    }
    auto* note = note_ = new QLabel(this);
    note->setObjectName("LabZhuyi");
    note->setWordWrap(true);
    QSizePolicy keepPlace = note->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    note->setSizePolicy(keepPlace);
    layout->addWidget(note, 4, 0, 1, 8);
}

void WheelInputs::ShowBoxes(int count) {
    for (int index = 0; index < kBoxes; ++index) boxes_[static_cast<std::size_t>(index)]->setVisible(index < count);
}

void WheelInputs::CheckInput(int index) {
    QLineEdit* box = boxes_[static_cast<std::size_t>(index)];
    // The last box, 31, has no next box, so the focus stays there.
    if (box->text().size() == 2 && index + 1 < kBoxes) boxes_[static_cast<std::size_t>(index) + 1]->setFocus();
    // The move comes first and this check second: typing 61 in box 3 under a 60-number pool moves
    // to box 4, then the message brings the focus back to box 3.
    if (LeadingValue(box->text().toStdString()) > context_.currentGame.from) {
        context_.messages.Show(this, "message20");
        box->setFocus();
    }
}

}  // namespace tesseron
