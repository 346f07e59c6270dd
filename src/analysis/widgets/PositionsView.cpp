/*
 * Shows per-place counts of pool numbers in two forms, side by side in a splitter: a table in a
 * StatisticsTablePane and a line chart. Show fills the table and keeps a copy of the counts. Draw
 * rebuilds the whole chart from that copy, both after Show and when the language changes. The save
 * action serves both the chart's context menu and the button above the chart.
 */
#include "analysis/widgets/PositionsView.h"

#include "analysis/widgets/ChartPicture.h"
#include "analysis/widgets/CountTableModel.h"
#include "analysis/widgets/StatisticsTablePane.h"
#include "app/widgets/AccessibleNames.h"
#include "app/widgets/AppContext.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace tesseron {

PositionsView::PositionsView(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("PositionsView");
    auto* split = new QSplitter(Qt::Horizontal, this);
    pane_ = new StatisticsTablePane(context, "acc_positiontable", split);
    // Overrides the pane's default section width of 64. FitHeadings also uses this value as the
    // least width it gives any column.
    pane_->Table()->horizontalHeader()->setDefaultSectionSize(54);
    split->addWidget(pane_);

    auto* chartBox = new QWidget(split);
    chart_ = new QChartView(chartBox);
    chart_->setObjectName("PositionChart");
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setFocusPolicy(Qt::StrongFocus);
    chart_->chart()->legend()->setAlignment(Qt::AlignBottom);
    SetAccessibleKey(chart_, "acc_positionchart");
    save_ = new QAction(this);
    save_->setObjectName("CmdChartSave");
    // One action serves both the context menu and the button, so the chart is saved the same way
    // from either.
    connect(save_, &QAction::triggered, this, [this] { SaveChartPicture(context_, chart_); });
    chart_->addAction(save_);
    chart_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* saveButton = new QToolButton(chartBox);
    saveButton->setDefaultAction(save_);
    saveButton->setFocusPolicy(Qt::StrongFocus);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(saveButton);
    buttons->addStretch(1);
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addLayout(buttons);
    chartLayout->addWidget(chart_, 1);
    split->addWidget(chartBox);
    // The table needs little more than its seven narrow columns; the chart takes the rest.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    // These are only the starting widths; the stretch factors decide how later resizes are shared.
    split->setSizes({420, 800});

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

void PositionsView::Show(const PositionCounts& counts) {
    // Kept so that Draw, also called from LanguageChanged, can rebuild the chart without being
    // given the counts again.
    counts_ = counts;
    // The first column holds the pool number itself. Each further heading is the place key with
    // its place as argument, so a game with 5 places gets 6 columns.
    std::vector<CountTableModel::Heading> headings{{"msgstatnumber", -1, true}};
    for (int place = 1; place <= counts.Places(); ++place) headings.push_back({"msgstatplace", place});
    std::vector<std::vector<int>> rows;
    // One row per pool number from 1 to Pool(); no rows are added when Pool() is zero or less.
    rows.reserve(static_cast<std::size_t>(counts.Pool()));
    for (int number = 1; number <= counts.Pool(); ++number) {
        std::vector<int> row{number};
        for (int place = 1; place <= counts.Places(); ++place) row.push_back(counts.Count(place, number));
        rows.push_back(std::move(row));
    }
    pane_->Model()->SetTable(std::move(headings), std::move(rows));
    Draw();
}

void PositionsView::LanguageChanged() { Draw(); }

void PositionsView::Draw() {
    QChart* chart = chart_->chart();
    // removeAllSeries deletes the series, but removeAxis only detaches an axis, so the loop
    // deletes each axis itself. Without this, every redraw would add new axes beside the old ones.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    const auto& text = context_.localization;
    chart->setTitle(text.Text("msgstatpositionchart"));
    auto* numbers = new QValueAxis(chart);
    numbers->setTitleText(text.Text("msgstatnumber"));
    numbers->setLabelFormat(QStringLiteral("%d"));
    // The upper end is at least 2, so the axis never gets an empty range, even for a pool of 0 or
    // 1.
    numbers->setRange(1, std::max(counts_.Pool(), 2));
    numbers->setTickType(QValueAxis::TicksDynamic);
    numbers->setTickAnchor(1);
    // Ticks start at 1. A pool of 49 gets ticks 1, 6, 11 and so on up to 46; a pool of 30 gets one
    // tick per number.
    numbers->setTickInterval(counts_.Pool() > 30 ? 5 : 1);
    // The title says what is counted; a rotated axis title is cut short in some fonts.
    auto* times = new QValueAxis(chart);
    times->setLabelFormat(QStringLiteral("%d"));
    int largest = 0;
    // Qt Charts needs both axes and each series added to the chart before attachAxis can link
    // them.
    chart->addAxis(numbers, Qt::AlignBottom);
    chart->addAxis(times, Qt::AlignLeft);
    for (int place = 1; place <= counts_.Places(); ++place) {
        auto* line = new QLineSeries(chart);
        line->setName(text.Text("msgstatplace").arg(place));
        for (int number = 1; number <= counts_.Pool(); ++number) {
            const int count = counts_.Count(place, number);
            // Tracks the highest count across all places, which sets the top of the count axis.
            largest = std::max(largest, count);
            line->append(number, count);
        }
        chart->addSeries(line);
        line->attachAxis(numbers);
        line->attachAxis(times);
    }
    // The range is at least 0 to 1, so an all-zero chart still has a range. applyNiceNumbers then
    // rounds the bounds and ticks to round values.
    times->setRange(0, std::max(largest, 1));
    times->applyNiceNumbers();
}

}  // namespace tesseron
