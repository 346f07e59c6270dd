/*
 * Builds the filter panel, a three-page tab widget whose rows each pair a condition's check box
 * with its bound boxes, and converts between those controls and FilterSettings. The constructor
 * lays out every condition on one page, adds the hidden box 35, then runs the enable rule once.
 * Each check box's state change runs the rule again, so a bound box is usable only while the check
 * box of condition box/2 is fully ticked. Settings reads the controls into a FilterSettings, and
 * ApplySettings writes one back through SetCheck and SetBoundText, which ignore out-of-range
 * numbers.
 */
#include "filter/widgets/FilterPanel.h"

#include "app/core/GoldenPlacement.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace tesseron {

namespace {

// Condition 11 keeps its boxes 22 and 23 but places them at 2520 and 2880 twips with a
// right-aligned caption, instead of the usual lower box at 480 and upper box at 2880.
constexpr int kFixedNumbers = 11;
// Condition 17 gets a single box, 34, and a word-wrapped caption up to 420 twips high. Its second
// box is the hidden 35, which still follows condition 17 in ApplyEnableRule because 35/2 is 17.
constexpr int kHistoryMatch = 17;
constexpr int kHiddenBox = 35;

// The caption key (label name) of each condition.
constexpr const char* kLabelNames[kFilterConditionCount] = {
    "LabHe",    "LabJi",    "Lab3yu0",  "Lab3yu1", "Lab3yu2", "Lab5yu0", "LabLian",  "LabAC",    "LabChong",
    "LabMin",   "LabMax",   "LabTie",   "LabMinNum", "LabArea1", "LabArea2", "LabArea3", "LabKuadu", "LabLishi",
    "LabRow1",  "LabRow2",  "LabRow3",  "LabRow4",  "LabRow5", "LabRow6", "LabCol6",  "LabCol5",  "LabCol4",
    "LabCol3",  "LabCol2",  "LabCol1",  "LabRow7",  "LabRow8", "LabCol7", "LabCol8",  "LabSu",
};

// Twips of the row geometry, turned into pixels.
constexpr int Px(int twips) { return static_cast<int>(TwipsToPixels(twips)); }

}  // namespace

FilterPanel::FilterPanel(QWidget* parent) : QTabWidget(parent) {
    setObjectName("SSTab2");
    // The three pages share one caption; each tab takes a third of the width.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    // The three lists name conditions 0 to 34 between them, each once, in row order from top to
    // bottom; condition 34, for example, is the tenth row of the first page.
    BuildPage({0, 1, 2, 3, 4, 5, 6, 7, 8, 34, 9, 10});
    BuildPage({18, 19, 20, 21, 22, 23, 30, 31, 29, 28, 27, 26});
    BuildPage({25, 24, 32, 33, 12, 16, 13, 14, 15, 11, 17});
    // The hidden box 35 is kept with the others: schemes and the saved state carry its text.
    bounds_[kHiddenBox] = new QLineEdit(this);
    SetControlIndex(bounds_[kHiddenBox], "TxtGuolv", kHiddenBox);
    bounds_[kHiddenBox]->hide();
    ApplyEnableRule();
    setCurrentIndex(0);
}

void FilterPanel::BuildPage(const std::vector<int>& conditions) {
    auto* page = new QWidget(this);
    // The height is 480 twips above the first row, 360 per row and 120 below, so a 12-row page
    // needs 480 + 4320 + 120 = 4920 twips.
    page->setMinimumSize(Px(3375), Px(480 + 360 * static_cast<int>(conditions.size()) + 120));
    for (std::size_t row = 0; row < conditions.size(); ++row) {
        const int condition = conditions[row];
        const int top = Px(480 + 360 * static_cast<int>(row));
        auto* label = new QLabel(page);
        label->setObjectName(kLabelNames[condition]);
        label->setAttribute(Qt::WA_TranslucentBackground);
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        label->setFont(small);
        auto* check = new QCheckBox(page);
        SetControlIndex(check, "Check3", condition);
        check->setGeometry(Px(120), top, Px(255), Px(255));
        // The caption is a separate label drawn behind the row: linked so it is read out.
        SetAccessibleLabel(check, label);
        connect(check, &QCheckBox::stateChanged, this, &FilterPanel::ApplyEnableRule);
        checks_[static_cast<std::size_t>(condition)] = check;

        // Creates bound box `box` in the column that starts at `left` twips, links it to the row's
        // caption with `part` telling which bound it is, and records it in bounds_ under its box
        // number.
        auto boundBox = [&](int box, int left, std::string_view part) {
            auto* edit = new QLineEdit(page);
            SetControlIndex(edit, "TxtGuolv", box);
            SetAccessibleLabel(edit, label, part);
            // 375 twips, or wider where the font needs it for three digits.
            const int width = std::max(Px(375), edit->fontMetrics().horizontalAdvance(QStringLiteral("888")) + 6);
            // Any extra width is split evenly to both sides so the box stays centred: if 375 twips
            // is 25 px and three digits need 33 px, the box is 33 px wide and starts 4 px further
            // left.
            edit->setGeometry(Px(left) - (width - Px(375)) / 2, top - 2, width, Px(285));
            AcceptDigitsOnly(edit);
            // Boxes 0 and 1, the bounds of condition 0, take three typed digits; every other box
            // takes two.
            LimitTypedLength(edit, box <= 1 ? 3 : 2);
            // Three digits must fit the narrow box.
            edit->setTextMargins(0, 0, 0, 0);
            edit->setStyleSheet("QLineEdit { padding: 0px; }");
            edit->setAlignment(Qt::AlignCenter);
            bounds_[static_cast<std::size_t>(box)] = edit;
        };
        if (condition == kHistoryMatch) {
            label->setGeometry(Px(480), top - 6, Px(2880 - 480 - 60), Px(420));
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
            boundBox(34, 2880, {});
        } else if (condition == kFixedNumbers) {
            label->setGeometry(Px(480), top - 2, Px(2520 - 480 - 60), Px(285));
            label->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
            boundBox(22, 2520, "acc_first");
            boundBox(23, 2880, "acc_second");
        } else {
            label->setGeometry(Px(480), top - 2, Px(2880 + 375 - 480), Px(285));
            label->setAlignment(Qt::AlignCenter);
            // Ordinary conditions use the box pair 2n and 2n+1, so condition 5 owns box 10 at 480
            // twips and box 11 at 2880.
            boundBox(2 * condition, 480, "acc_lower");
            boundBox(2 * condition + 1, 2880, "acc_upper");
        }
        // The label spans both box columns, so it is sent behind them to keep the check box and
        // the edits on top.
        label->lower();
    }
    addTab(page, QString());
}

void FilterPanel::ApplyEnableRule() {
    for (int box = 0; box < kBoundBoxCount; ++box) {
        if (QLineEdit* edit = bounds_[static_cast<std::size_t>(box)]) {
            const QCheckBox* check = checks_[static_cast<std::size_t>(box / 2)];
            edit->setEnabled(check != nullptr && check->checkState() == Qt::Checked);
        }
    }
}

FilterSettings FilterPanel::Settings() const {
    FilterSettings settings;
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        const Qt::CheckState state = checks_[static_cast<std::size_t>(condition)]->checkState();
        // Checked is stored as kChecked, partially checked as 2 and anything else as kUnchecked;
        // SetCheck maps the same values back.
        settings.checks[static_cast<std::size_t>(condition)] =
            state == Qt::Checked ? kChecked : state == Qt::PartiallyChecked ? std::int16_t{2} : kUnchecked;
    }
    for (int box = 0; box < kBoundBoxCount; ++box) {
        if (const QLineEdit* edit = bounds_[static_cast<std::size_t>(box)]) {
            settings.bounds[static_cast<std::size_t>(box)] = edit->text().toStdString();
        }
    }
    return settings;
}

void FilterPanel::SetCheck(int condition, std::int16_t value) {
    if (condition < 0 || condition >= kFilterConditionCount) return;
    QCheckBox* check = checks_[static_cast<std::size_t>(condition)];
    // A value that is neither kChecked nor 2 unticks the box. The state change reruns
    // ApplyEnableRule through the connection made in BuildPage.
    check->setCheckState(value == kChecked ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void FilterPanel::SetBoundText(int box, const QString& text) {
    if (box < 0 || box >= kBoundBoxCount) return;
    if (QLineEdit* edit = bounds_[static_cast<std::size_t>(box)]) {
        edit->setText(text);
    }
}

void FilterPanel::ApplySettings(const FilterSettings& settings) {
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        SetCheck(condition, settings.checks[static_cast<std::size_t>(condition)]);
    }
    for (int box = 0; box < kBoundBoxCount; ++box) {
        SetBoundText(box, QString::fromStdString(settings.bounds[static_cast<std::size_t>(box)]));
    }
}

}  // namespace tesseron
