#pragma once
// Which numbers come at which place of the sorted drawing: a table with one row per pool
// number and one column per place, and the same counts as a chart with one line per place.

#include "analysis/core/NumberPositions.h"

#include <QWidget>

class QAction;
class QChartView;

namespace tesseron {

struct AppContext;
class StatisticsTablePane;

class PositionsView final : public QWidget {
    Q_OBJECT
public:
    PositionsView(AppContext& context, QWidget* parent);

    void Show(const PositionCounts& counts);
    // The chart's titles and legend are texts of the current language.
    void LanguageChanged();

    StatisticsTablePane* Pane() const { return pane_; }
    QChartView* Chart() const { return chart_; }
    QAction* SaveAction() const { return save_; }

private:
    void Draw();

    AppContext& context_;
    StatisticsTablePane* pane_;
    QChartView* chart_;
    QAction* save_;
    PositionCounts counts_;
};

}  // namespace tesseron
