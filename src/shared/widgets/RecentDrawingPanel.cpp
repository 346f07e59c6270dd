/*
 * Builds one panel from a PanelLayout: a label box, seven number boxes, an optional bonus box, an
 * optional second row of seven average boxes with a caption, and two buttons whose clicks are
 * re-emitted as OlderRequested and NewerRequested. Object names come from the layout, plain or as
 * indexed array members through SetControlIndex. The Show methods only set texts, FitToGame hides
 * boxes beyond the game size, and NumbersTyped reads the boxes' modified flags to tell typed
 * numbers from a shown drawing.
 */
#include "shared/widgets/RecentDrawingPanel.h"

#include "app/widgets/AccessibleNames.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tesseron {

namespace {
// A negative index gives a plain object name; otherwise the box becomes member `index` of the
// named array. Typable boxes take digits only and select their text on entry; the others are
// read-only.
QLineEdit* NumberBox(QWidget* parent, const char* name, int index, bool typingAllowed) {
    auto* box = new QLineEdit(parent);
    if (index >= 0) SetControlIndex(box, name, index);
    else box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setMaximumWidth(36);
    if (typingAllowed) {
        AcceptDigitsOnly(box);
        SelectAllWhenEntered(box);
    } else {
        box->setReadOnly(true);
    }
    return box;
}
}  // namespace

RecentDrawingPanel::RecentDrawingPanel(const PanelLayout& layout, QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    labelBox_ = new QLineEdit(this);
    if (layout.labelIndex >= 0) SetControlIndex(labelBox_, layout.labelBox, layout.labelIndex);
    else labelBox_->setObjectName(layout.labelBox);
    labelBox_->setMinimumWidth(86);
    labelBox_->setMaximumWidth(110);
    if (!layout.typingAllowed) labelBox_->setReadOnly(true);
    else SelectAllWhenEntered(labelBox_);
    SetAccessibleKey(labelBox_, "acc_drawlabel", std::nullopt);
    grid->addWidget(labelBox_, 0, 0);
    // Seven boxes are always built; FitToGame hides those beyond the current game's match.
    for (int position = 0; position < 7; ++position) {
        QLineEdit* box =
            tesseron::NumberBox(this, layout.numberBoxes, layout.firstNumberIndex + position, layout.typingAllowed);
        SetAccessibleKey(box, "acc_drawnnumber", layout.firstNumberIndex);  // not the pad's "Number 1"
        numberBoxes_.push_back(box);
        grid->addWidget(box, 0, 1 + position);
    }
    // Column 0 is the label and 1..7 the numbers, so the bonus box takes column 8 when present and
    // the buttons follow whatever column is next.
    int column = 8;
    if (layout.bonusBox != nullptr) {
        bonusBox_ = tesseron::NumberBox(this, layout.bonusBox, layout.bonusIndex, layout.typingAllowed);
        bonusBox_->setStyleSheet("color: #1a4fa0; font-weight: bold;");
        SetAccessibleKey(bonusBox_, "acc_bonus", std::nullopt);
        grid->addWidget(bonusBox_, 0, column++);
    }
    if (layout.averages) {
        auto* caption = new QLabel(this);
        caption->setObjectName("LabWuqi");
        caption->setWordWrap(true);  // "Média dos últimos 5 concursos" is wider than the label box
        grid->addWidget(caption, 1, 0);
        for (int position = 0; position < 7; ++position) {
            // Average boxes are read-only in every layout and named as members 0..6 of the JunZhi
            // array.
            QLineEdit* box = tesseron::NumberBox(this, "JunZhi", position, false);
            SetAccessibleKey(box, "acc_average");
            averageBoxes_.push_back(box);
            grid->addWidget(box, 1, 1 + position);
        }
    }
    auto* older = new QPushButton(this);
    older->setObjectName(layout.olderButton);
    auto* newer = new QPushButton(this);
    newer->setObjectName(layout.newerButton);
    // Signal-to-signal connections: the panel only forwards the clicks; its owner moves the
    // cursor.
    connect(older, &QPushButton::clicked, this, &RecentDrawingPanel::OlderRequested);
    connect(newer, &QPushButton::clicked, this, &RecentDrawingPanel::NewerRequested);
    if (layout.averages) {
        // With a second row the two buttons stand one above the other: the panel then fits
        // beside the hot/cold board on a 1024-pixel screen.
        grid->addWidget(older, 0, column);
        grid->addWidget(newer, 1, column);
        // The stretch on the column past the buttons takes all spare width, keeping the boxes
        // packed to the left.
        grid->setColumnStretch(column + 1, 1);
    } else {
        grid->addWidget(older, 0, column);
        grid->addWidget(newer, 0, column + 1);
        // Same as the two-row case, one column further right because both buttons share row 0.
        grid->setColumnStretch(column + 2, 1);
    }
}

// The label box is not consulted, so editing only the label does not count as typed numbers.
bool RecentDrawingPanel::NumbersTyped() const {
    // A shown drawing sets the texts, which clears each box's modified flag; only typing sets it.
    if (bonusBox_ != nullptr && bonusBox_->isModified()) return true;
    return std::any_of(numberBoxes_.begin(), numberBoxes_.end(),
                       [](const QLineEdit* box) { return box->isModified(); });
}

void RecentDrawingPanel::ShowLabel(const QString& label) { labelBox_->setText(label); }

void RecentDrawingPanel::ShowBonus(const QString& bonus) {
    if (bonusBox_ != nullptr) bonusBox_->setText(bonus);
}

// A shorter vector empties the remaining boxes; the empty vector Clear passes empties all seven.
void RecentDrawingPanel::ShowNumbers(const std::vector<QString>& numbers) {
    for (std::size_t position = 0; position < numberBoxes_.size(); ++position) {
        numberBoxes_[position]->setText(position < numbers.size() ? numbers[position] : QString());
    }
}

// Without an average row the box vector is empty and nothing is set.
void RecentDrawingPanel::ShowAverages(const std::vector<int>& averages) {
    for (std::size_t position = 0; position < averageBoxes_.size(); ++position) {
        averageBoxes_[position]->setText(position < averages.size() ? QString::number(averages[position]) : QString());
    }
}

void RecentDrawingPanel::Clear() {
    ShowLabel(QString());
    ShowBonus(QString());
    ShowNumbers({});
    ShowAverages({});
}

// Hiding keeps the texts; match 5 shows positions 0..4 and hides 5 and 6 in both rows.
void RecentDrawingPanel::FitToGame(int match) {
    for (std::size_t position = 0; position < numberBoxes_.size(); ++position) {
        numberBoxes_[position]->setVisible(static_cast<int>(position) < match);
    }
    for (std::size_t position = 0; position < averageBoxes_.size(); ++position) {
        averageBoxes_[position]->setVisible(static_cast<int>(position) < match);
    }
}

// Out-of-range positions give nullptr rather than reading past the vector.
QLineEdit* RecentDrawingPanel::NumberBox(int position) const {
    return position >= 0 && position < static_cast<int>(numberBoxes_.size())
               ? numberBoxes_[static_cast<std::size_t>(position)]
               : nullptr;
}

}  // namespace tesseron
