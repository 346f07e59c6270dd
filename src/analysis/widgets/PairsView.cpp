/*
 * Shows pair counts two ways, side by side in a splitter: a pool-by-pool grid shaded by count, and
 * a list of the pairs from StrongestPairs. Each pane sits under its own caption label, and the
 * grid takes any extra width.
 */
#include "analysis/widgets/PairsView.h"

#include "analysis/widgets/CountTableModel.h"
#include "analysis/widgets/StatisticsTablePane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace tesseron {

namespace {
// The pane is reparented into a new box with the caption above it. The panes are created without a
// parent and adopted here.
QWidget* Captioned(const char* captionName, StatisticsTablePane* pane, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* caption = new QLabel(box);
    caption->setObjectName(captionName);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    pane->setParent(box);
    layout->addWidget(pane, 1);
    return box;
}
}  // namespace

PairsView::PairsView(AppContext& context, QWidget* parent) : QWidget(parent) {
    setObjectName("PairsView");
    auto* split = new QSplitter(Qt::Horizontal, this);
    grid_ = new StatisticsTablePane(context, "acc_pairgrid", nullptr);
    grid_->Table()->horizontalHeader()->setDefaultSectionSize(26);
    grid_->Table()->horizontalHeader()->setMinimumSectionSize(20);
    list_ = new StatisticsTablePane(context, "acc_pairlist", nullptr);
    // The two panes live in one view, so their copy and export buttons get separate names.
    grid_->NameButtons("acc_pairgridcopy", "acc_pairgridexport");
    list_->NameButtons("acc_pairlistcopy", "acc_pairlistexport");
    split->addWidget(Captioned("LabPairGrid", grid_, split));
    split->addWidget(Captioned("LabPairList", list_, split));
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    // 800 and 330 are only the starting widths; the stretch factors give later growth to the grid
    // alone.
    split->setSizes({800, 330});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

void PairsView::Show(const PairCounts& counts) {
    const int pool = counts.Pool();
    std::vector<CountTableModel::Heading> headings{{"msgstatnumber", -1, true}};
    // An empty key makes the heading the number alone with two digits, so 1 shows as "01".
    for (int number = 1; number <= pool; ++number) headings.push_back({"", number});
    std::vector<std::vector<int>> rows;
    rows.reserve(static_cast<std::size_t>(pool));
    for (int a = 1; a <= pool; ++a) {
        std::vector<int> row{a};
        // A number paired with itself gets -1, an empty cell. With a pool of 3, row 2 is {2,
        // Count(2,1), -1, Count(2,3)}.
        for (int b = 1; b <= pool; ++b) row.push_back(a == b ? -1 : counts.Count(a, b));
        rows.push_back(std::move(row));
    }
    grid_->Model()->SetTable(std::move(headings), std::move(rows));
    // Shading starts at column 1, so the number column stays unshaded and the largest pair count
    // gives the deepest red.
    grid_->Model()->SetShading(1, counts.Largest());
    // The number column is set wider than the 26-pixel default given to the count columns.
    grid_->Table()->setColumnWidth(0, 70);

    std::vector<std::vector<int>> pairs;
    // Each listed pair becomes a row of first number, second number and count, in the order
    // StrongestPairs returns them.
    for (const NumberPair& pair : StrongestPairs(counts)) pairs.push_back({pair.first, pair.second, pair.count});
    list_->Model()->SetTable({{"msgstatpairfirst", -1, true}, {"msgstatpairsecond", -1, true}, {"msgstattogether"}},
                             std::move(pairs));
}

}  // namespace tesseron
