#pragma once
// SSTab2: the three pages of filter conditions. Each of the 35 rows holds the check box
// Check3(i), the bound boxes TxtGuolv(2i) and TxtGuolv(2i+1) and its label; a bound box is
// enabled exactly while its condition is checked.

#include "filter/core/FilterSettings.h"

#include <QTabWidget>

#include <array>

class QCheckBox;
class QLineEdit;

namespace tesseron {

class FilterPanel final : public QTabWidget {
    Q_OBJECT
public:
    explicit FilterPanel(QWidget* parent);

    // The caption key (label name) of condition 0..34, for windows that name conditions as
    // this panel does.
    static const char* ConditionCaptionKey(int condition);

    FilterSettings Settings() const;
    // Sets the check boxes, then the bound boxes' texts, as loading a scheme or the saved
    // state does; the enable rule follows every change.
    void ApplySettings(const FilterSettings& settings);
    void SetCheck(int condition, std::int16_t value);
    void SetBoundText(int box, const QString& text);

private:
    void BuildPage(const std::vector<int>& conditions);
    void ApplyEnableRule();

    std::array<QCheckBox*, kFilterConditionCount> checks_{};
    std::array<QLineEdit*, kBoundBoxCount> bounds_{};
};

}  // namespace tesseron
