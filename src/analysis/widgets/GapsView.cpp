/*
 * Puts a StatisticsTablePane above a word-wrapped legend label, and turns each NumberGap into a
 * four-column row: number, times drawn, current gap and longest gap. The gap's longestAbsent flag
 * becomes that row's mark.
 */
#include "analysis/widgets/GapsView.h"

#include "analysis/widgets/CountTableModel.h"
#include "analysis/widgets/StatisticsTablePane.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace tesseron {

GapsView::GapsView(AppContext& context, QWidget* parent) : QWidget(parent) {
    setObjectName("GapsView");
    pane_ = new StatisticsTablePane(context, "acc_gapstable", this);
    pane_->Table()->horizontalHeader()->setDefaultSectionSize(130);
    auto* legend = new QLabel(this);
    legend->setObjectName("LabGapsMarked");
    legend->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane_, 1);
    layout->addWidget(legend);
}

void GapsView::Show(const std::vector<NumberGap>& gaps) {
    std::vector<std::vector<int>> rows;
    std::vector<bool> marked;
    rows.reserve(gaps.size());
    for (const NumberGap& gap : gaps) {
        rows.push_back({gap.number, gap.timesDrawn, gap.currentGap, gap.longestGap});
        marked.push_back(gap.longestAbsent);
    }
    CountTableModel* model = pane_->Model();
    // Only the number column is written with two digits. The marks are set after SetTable because
    // SetTable clears them.
    model->SetTable({{"msgstatnumber", -1, true}, {"msgstattimes"}, {"msgstatcurrent"}, {"msgstatlongest"}},
                    std::move(rows));
    model->SetMarkedRows(std::move(marked), "msgstatmarked");
}

}  // namespace tesseron
