/*
 * Builds the pad: a ten-column grid of check boxes, each standing for its index plus one, and a
 * row with clear-all, random-pick, a count field and smart-pick. Every toggle of a box runs
 * Recount, which reads all boxes, has RecountPad count them under the current game's match size,
 * keeps the result and emits Recounted with the status line and picked text. The two pick buttons
 * only forward their clicks as signals for the owner to act on. FitToGame, ClearAll and SetChecked
 * go through setChecked, so each box whose state they actually change recounts on its own.
 */
#include "combos/widgets/NumberPad.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"
#include "common/NumberText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesseron {

NumberPad::NumberPad(AppContext& context, QWidget* parent) : QGroupBox(parent), context_(context) {
    SetControlIndex(this, "FramNumXuan", 0);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int box = 0; box < kPadBoxes; ++box) {
        auto* check = new QCheckBox(QString::fromStdString(TwoDigit(box + 1)), this);
        SetControlIndex(check, "Check1", box);
        SetAccessibleKey(check, "acc_number");
        // A ticked box shows white text on a coloured face, an unticked one black text.
        check->setStyleSheet(
            "QCheckBox { color: black; padding: 1px 2px; border-radius: 3px; spacing: 0px; }"
            "QCheckBox:checked { color: white; background: #c8282e; }"
            // The face is the mark: an indicator of no size still drew its frame as a dot.
            "QCheckBox::indicator { width: 0px; height: 0px; border: none; image: none; background: transparent; }");
        // QCheckBox::toggled fires only on a real change, so setting a box to the state it already
        // has does not recount.
        connect(check, &QCheckBox::toggled, this, &NumberPad::Recount);
        // Row box/10, column box%10: box 23, the number 24, lands in row 2, column 3.
        grid->addWidget(check, box / 10, box % 10);
        boxes_[static_cast<std::size_t>(box)] = check;
    }
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    auto* clearAll = new QPushButton(this);
    clearAll->setObjectName("CmdClrAll");
    connect(clearAll, &QPushButton::clicked, this, &NumberPad::ClearAll);
    auto* random = new QPushButton(this);
    random->setObjectName("CmdRandom");
    connect(random, &QPushButton::clicked, this, &NumberPad::RandomPickRequested);
    // Starts at 6; RandomCountText hands back the raw text, so turning it into a count is left to
    // the caller.
    auto* randomCount = randomCount_ = new QLineEdit(QStringLiteral("6"), this);
    randomCount->setObjectName("Text8");
    SetAccessibleKey(randomCount, "acc_randomcount");
    randomCount->setMaximumWidth(36);
    AcceptDigitsOnly(randomCount);
    auto* smartPick = new QPushButton(this);
    smartPick->setObjectName("CmdGozhixuan");
    connect(smartPick, &QPushButton::clicked, this, &NumberPad::SmartPickRequested);
    buttons->addWidget(clearAll);
    buttons->addWidget(random);
    buttons->addWidget(randomCount);
    buttons->addWidget(smartPick);
    layout->addLayout(buttons);
}

QString NumberPad::RandomCountText() const { return randomCount_->text(); }

void NumberPad::FitToGame(int from) {
    // Everything is shown first, so a switch to a larger game brings back boxes an earlier smaller
    // game hid.
    for (QCheckBox* box : boxes_) box->setVisible(true);
    // From is clamped at zero; with from 49, boxes 49..59 are unticked and hidden, leaving the
    // numbers 1..49. Unticking comes before hiding so no hidden number stays in the pick.
    for (int box = std::max(from, 0); box < kPadBoxes; ++box) {
        boxes_[static_cast<std::size_t>(box)]->setChecked(false);
        boxes_[static_cast<std::size_t>(box)]->setVisible(false);
    }
}

void NumberPad::ClearAll() {
    // Each ticked box fires its own toggle, so clearing k ticked boxes recounts k times.
    for (QCheckBox* box : boxes_) box->setChecked(false);
}

void NumberPad::SetChecked(int box, bool checked) {
    // An index outside the pad is ignored, as IsChecked answers false for one.
    if (box >= 0 && box < kPadBoxes) boxes_[static_cast<std::size_t>(box)]->setChecked(checked);
}

bool NumberPad::IsChecked(int box) const {
    return box >= 0 && box < kPadBoxes && boxes_[static_cast<std::size_t>(box)]->isChecked();
}

void NumberPad::Recount() {
    // The focus target is a QPointer, which becomes null once that widget is destroyed, so a
    // deleted target is skipped.
    if (focusAfterRecount_ != nullptr) focusAfterRecount_->setFocus();
    std::array<bool, kPadBoxes> checked{};
    for (std::size_t box = 0; box < boxes_.size(); ++box) checked[box] = boxes_[box]->isChecked();
    lastCount_ = RecountPad(checked, context_.currentGame.match);
    // The expected count is taken only when something is picked, so after a clear ExpectedCount
    // still returns the previous count while StatusLine falls back to message1.
    if (!lastCount_.picked.empty()) expectedCount_ = lastCount_.expectedCount;
    emit Recounted(StatusLine(), QString::fromStdString(lastCount_.pickedText));
}

QString NumberPad::StatusLine() const {
    const Localization& text = context_.localization;
    if (lastCount_.picked.empty()) return text.Text("message1");
    // Picked count and its word, then expected count and its word; CountWord picks the wording
    // from each number.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(lastCount_.picked.size())
        .arg(text.CountWord("message21", static_cast<std::int64_t>(lastCount_.picked.size())))
        .arg(expectedCount_)
        .arg(text.CountWord("message9", static_cast<std::int64_t>(expectedCount_)));
}

}  // namespace tesseron
