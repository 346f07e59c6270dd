#include "combos/widgets/FilterPanel.h"

#include "app/core/GoldenPlacement.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/ControlArray.h"
#include "app/widgets/InputRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tesseron {

namespace {

constexpr int kFixedNumbers = 11;
constexpr int kHistoryMatch = 17;
constexpr int kHiddenBox = 35;

// The caption key (label name) of each condition.
constexpr const char* kLabelNames[kFilterConditionCount] = {
    "LabHe",   "LabJi",   "Lab3yu0", "Lab3yu1",   "Lab3yu2",  "Lab5yu0",  "LabLian",  "LabAC",    "LabChong",
    "LabMin",  "LabMax",  "LabTie",  "LabMinNum", "LabArea1", "LabArea2", "LabArea3", "LabKuadu", "LabLishi",
    "LabRow1", "LabRow2", "LabRow3", "LabRow4",   "LabRow5",  "LabRow6",  "LabCol6",  "LabCol5",  "LabCol4",
    "LabCol3", "LabCol2", "LabCol1", "LabRow7",   "LabRow8",  "LabCol7",  "LabCol8",  "LabSu",
};

// Twips of the row geometry, turned into pixels.
constexpr int Px(int twips) { return static_cast<int>(TwipsToPixels(twips)); }

}  // namespace

const char* FilterPanel::ConditionCaptionKey(int condition) {
    return condition >= 0 && condition < kFilterConditionCount ? kLabelNames[condition] : "";
}

FilterPanel::FilterPanel(QWidget* parent) : QTabWidget(parent) {
    setObjectName("SSTab2");
    // Each tab is as wide as its caption, never cut short or scrolled: the panel widens
    // instead, so the pages read alike in every language.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    BuildPage({0, 1, 2, 3, 4, 5, 6, 7, 8, 34, 9, 10});
    BuildPage({18, 19, 20, 21, 22, 23, 30, 31, 29, 28, 27, 26});
    BuildPage({25, 24, 32, 33, 12, 16, 13, 14, 15, 11, 17});
    // The hidden box 35 is kept with the others: schemes and the saved state carry its text.
    bounds_[kHiddenBox] = new QLineEdit(this);
    SetControlIndex(bounds_[kHiddenBox], "TxtGuolv", kHiddenBox);
    bounds_[kHiddenBox]->hide();
    // Never shown, so never reached: no focus, and read-only to a screen reader's walk.
    bounds_[kHiddenBox]->setFocusPolicy(Qt::NoFocus);
    bounds_[kHiddenBox]->setReadOnly(true);
    ApplyEnableRule();
    setCurrentIndex(0);
}

void FilterPanel::BuildPage(const std::vector<int>& conditions) {
    auto* page = new QWidget(this);
    // Columns: check box, lower bound, caption, first fixed number, upper bound. The caption
    // takes the room its text needs in the current language, so it never runs into a box.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(Px(90), Px(150), Px(90), Px(90));
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(Px(75));
    grid->setColumnStretch(2, 1);
    for (std::size_t row = 0; row < conditions.size(); ++row) {
        const int condition = conditions[row];
        const int line = static_cast<int>(row);
        auto* label = new QLabel(page);
        label->setObjectName(kLabelNames[condition]);
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        label->setFont(small);
        auto* check = new QCheckBox(page);
        SetControlIndex(check, "Check3", condition);
        // The caption is a separate label beside the box: linked so it is read out.
        SetAccessibleLabel(check, label);
        connect(check, &QCheckBox::stateChanged, this, &FilterPanel::ApplyEnableRule);
        checks_[static_cast<std::size_t>(condition)] = check;
        grid->addWidget(check, line, 0, Qt::AlignVCenter);

        auto boundBox = [&](int box, int column, std::string_view part) {
            auto* edit = new QLineEdit(page);
            SetControlIndex(edit, "TxtGuolv", box);
            SetAccessibleLabel(edit, label, part);
            // 375 twips, or wider where the font needs it for three digits.
            edit->setFixedSize(std::max(Px(375), edit->fontMetrics().horizontalAdvance(QStringLiteral("888")) + 6),
                               std::max(Px(285), edit->fontMetrics().height() + 4));
            AcceptDigitsOnly(edit);
            LimitTypedLength(edit, box <= 1 ? 3 : 2);
            // Three digits must fit the narrow box.
            edit->setTextMargins(0, 0, 0, 0);
            edit->setStyleSheet("QLineEdit { padding: 0px; }");
            edit->setAlignment(Qt::AlignCenter);
            grid->addWidget(edit, line, column, Qt::AlignVCenter);
            bounds_[static_cast<std::size_t>(box)] = edit;
        };
        if (condition == kHistoryMatch) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
            grid->addWidget(label, line, 1, 1, 3);
            boundBox(34, 4, "acc_upper");  // one bound, the highest: named apart from the check box
        } else if (condition == kFixedNumbers) {
            label->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
            grid->addWidget(label, line, 1, 1, 2);
            boundBox(22, 3, "acc_first");
            boundBox(23, 4, "acc_second");
        } else {
            label->setAlignment(Qt::AlignCenter);
            grid->addWidget(label, line, 2, 1, 2);
            boundBox(2 * condition, 1, "acc_lower");
            boundBox(2 * condition + 1, 4, "acc_upper");
        }
    }
    // The rows stay together at the top of a page that grows with the window.
    grid->setRowStretch(static_cast<int>(conditions.size()), 1);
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
        settings.checks[static_cast<std::size_t>(condition)] = state == Qt::Checked            ? kChecked
                                                               : state == Qt::PartiallyChecked ? std::int16_t{2}
                                                                                               : kUnchecked;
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
