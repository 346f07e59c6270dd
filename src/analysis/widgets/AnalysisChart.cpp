#include "analysis/widgets/AnalysisChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <map>

namespace tesseron {

// All marks in one item: thousands of drawings stay one paint call, not thousands of items.
class ValueMarks final : public QGraphicsItem {
public:
    struct Mark {
        QPointF anchor;
        QString text;
        int arrow;
    };

    void SetMarks(std::vector<Mark> marks, const QRectF& area) {
        prepareGeometryChange();
        marks_ = std::move(marks);
        area_ = area.adjusted(-60, -60, 60, 60);
        update();
    }
    QRectF boundingRect() const override { return area_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QFontMetrics metrics(painter->font());
        // A mark that would cover the one before it is left out: over thousands of drawings the
        // marks could not be read anyway, and painting them all would stall the window.
        double lastRight = -1e9;
        painter->setPen(QColor(64, 64, 64));
        for (const Mark& mark : marks_) {
            const QPointF tip(mark.anchor.x(), mark.anchor.y() - mark.arrow);
            QRectF box = metrics.boundingRect(mark.text).adjusted(-2, 0, 2, 0);
            box.moveCenter(QPointF(tip.x(), tip.y() - box.height() / 2));
            if (box.left() < lastRight + 1) continue;
            lastRight = box.right();
            painter->drawLine(mark.anchor, tip);
            painter->fillRect(box, QColor(255, 255, 128));
            painter->drawRect(box);
            painter->drawText(box, Qt::AlignCenter, mark.text);
        }
    }

private:
    std::vector<Mark> marks_;
    QRectF area_;
};

AnalysisChart::AnalysisChart(QWidget* parent) : QChartView(parent) {
    chart_ = new QChart;
    chart_->legend()->hide();
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setBackgroundRoundness(0);
    QLinearGradient panel(0, 0, 0, 1);
    panel.setCoordinateMode(QGradient::ObjectMode);
    panel.setColorAt(0, QColor(206, 231, 255));
    panel.setColorAt(1, Qt::white);
    chart_->setBackgroundBrush(panel);

    bars_ = new QStackedBarSeries(chart_);
    bars_->setBarWidth(0.7);
    line_ = new QLineSeries(chart_);
    line_->setPen(QPen(QColor(0, 128, 0), 2));
    line_->setMarkerSize(7);
    chart_->addSeries(bars_);
    chart_->addSeries(line_);
    categories_ = new QBarCategoryAxis(chart_);
    values_ = new QValueAxis(chart_);
    values_->setLabelFormat("%g");
    // Up to 61 bars side by side: small labels, so that the numbers are not cut short.
    QFont small = categories_->labelsFont();
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
    categories_->setLabelsFont(small);
    categories_->setTruncateLabels(false);
    drawingAxis_ = new QCategoryAxis(chart_);
    drawingAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    drawingAxis_->setGridLineVisible(false);
    drawingAxis_->setTruncateLabels(false);
    chart_->addAxis(categories_, Qt::AlignBottom);
    chart_->addAxis(drawingAxis_, Qt::AlignBottom);
    chart_->addAxis(values_, Qt::AlignLeft);
    bars_->attachAxis(categories_);
    line_->attachAxis(drawingAxis_);
    for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{bars_, line_}) {
        series->attachAxis(values_);
    }
    drawingAxis_->hide();
    marks_ = new ValueMarks;
    setChart(chart_);
    scene()->addItem(marks_);
    marks_->setZValue(100);
    setRenderHint(QPainter::Antialiasing);
    connect(chart_, &QChart::plotAreaChanged, this, [this] { PlaceMarks(); });
}

void AnalysisChart::Clear() {
    bars_->clear();
    line_->clear();
    categories_->clear();
    for (const QString& label : drawingAxis_->categoriesLabels()) drawingAxis_->remove(label);
    linePoints_.clear();
    barPoints_.clear();
}

void AnalysisChart::FitValueAxis(const std::vector<Point>& points) {
    double highest = 0;
    for (const Point& point : points) highest = std::max(highest, point.value);
    // Room above the highest point for its mark.
    values_->setRange(0, highest <= 0 ? 1 : highest * 1.15 + 1);
    values_->applyNiceNumbers();
}

void AnalysisChart::ShowLine(const std::vector<Point>& points, const QString& title) {
    Clear();
    linePoints_ = points;
    QStringList labels;
    QList<QPointF> xy;
    for (std::size_t index = 0; index < points.size(); ++index) {
        labels << points[index].label;
        xy << QPointF(static_cast<double>(index), points[index].value);
    }
    // Square point markers drawn by the line itself: a marker item per point would cost seconds
    // for a whole history.
    if (!points.empty()) {
        QImage marker(8, 8, QImage::Format_ARGB32);
        marker.fill(points.front().colour);
        line_->setLightMarker(marker);
    }
    // About one label per 100 pixels of plot width; every label is shown when there is room.
    const int room = std::max(1, width() / 100);
    const int step = std::max<int>(1, static_cast<int>((points.size() + static_cast<std::size_t>(room) - 1) /
                                                       static_cast<std::size_t>(room)));
    for (std::size_t index = 0; index < points.size(); index += static_cast<std::size_t>(step)) {
        QString label = labels[static_cast<qsizetype>(index)];
        // Category labels must be unique; a repeated drawing label gets an invisible difference.
        while (drawingAxis_->categoriesLabels().contains(label)) label += QChar(0x200B);
        drawingAxis_->append(label, static_cast<double>(index));
    }
    drawingAxis_->setRange(-0.5, std::max(0.5, static_cast<double>(points.size()) - 0.5));
    chart_->legend()->hide();
    categories_->hide();
    drawingAxis_->show();
    line_->replace(xy);
    FitValueAxis(points);
    chart_->setTitle(title);
    PlaceMarks();
}

void AnalysisChart::ShowBars(const std::vector<Point>& points, const QString& title,
                             const std::vector<LegendEntry>& legend) {
    Clear();
    barPoints_ = points;
    // One bar set per colour, each bar standing in its own colour's set only; the sets in the
    // legend's order, so that its entries read in that order.
    std::vector<QRgb> colours;
    for (const LegendEntry& entry : legend) colours.push_back(entry.colour.rgb());
    QStringList labels;
    for (const Point& point : points) {
        labels << point.label;
        if (std::find(colours.begin(), colours.end(), point.colour.rgb()) == colours.end())
            colours.push_back(point.colour.rgb());
    }
    for (const QRgb colour : colours) {
        const bool used = std::any_of(points.begin(), points.end(),
                                      [colour](const Point& point) { return point.colour.rgb() == colour; });
        if (!used) continue;
        QString name;
        for (const LegendEntry& entry : legend) {
            if (entry.colour.rgb() == colour) name = entry.name;
        }
        auto* set = new QBarSet(name);
        set->setColor(QColor::fromRgb(colour));
        set->setBorderColor(QColor::fromRgb(colour).darker(140));
        for (const Point& point : points) set->append(point.colour.rgb() == colour ? point.value : 0.0);
        bars_->append(set);
    }
    chart_->legend()->setVisible(!legend.empty());
    for (QLegendMarker* marker : chart_->legend()->markers(bars_)) marker->setVisible(!marker->label().isEmpty());
    for (QLegendMarker* marker : chart_->legend()->markers(line_)) marker->setVisible(false);  // the other series
    categories_->append(labels);
    // Side by side, two-digit labels of a whole pool are cut short; standing upright they fit.
    categories_->setLabelsAngle(points.size() > 25 ? -90 : 0);  // never cut short, see setTruncateLabels
    drawingAxis_->hide();
    categories_->show();
    FitValueAxis(points);
    chart_->setTitle(title);
    PlaceMarks();
}

void AnalysisChart::SetMarksVisible(bool visible) { marks_->setVisible(visible); }
void AnalysisChart::SetTitle(const QString& title) { chart_->setTitle(title); }
bool AnalysisChart::MarksVisible() const { return marks_->isVisible(); }
QString AnalysisChart::Title() const { return chart_->title(); }

void AnalysisChart::PlaceMarks() {
    std::vector<ValueMarks::Mark> marks;
    const bool bars = !barPoints_.empty();
    const std::vector<Point>& points = bars ? barPoints_ : linePoints_;
    QAbstractSeries* series = bars ? static_cast<QAbstractSeries*>(bars_) : line_;
    marks.reserve(points.size());
    for (std::size_t index = 0; index < points.size(); ++index) {
        const QPointF at = chart_->mapToPosition(QPointF(static_cast<double>(index), points[index].value), series);
        const QString text = bars ? points[index].label : QString::number(points[index].value);
        marks.push_back({chart_->mapToScene(at), text, bars ? 6 : 8});
    }
    marks_->SetMarks(std::move(marks), chart_->mapToScene(chart_->plotArea()).boundingRect());
}

}  // namespace tesseron
