#pragma once
// TChart1: the analysis window's chart with its two series, the frequency bars (series 0) and
// the per-drawing line (series 1), only one of them filled at a time. Value marks sit above
// the points on a pale yellow ground, linked to them by a short arrow; the bars carry a legend
// of their colours; the panel is a vertical gradient.

#include <QChartView>
#include <QColor>
#include <QString>

#include <vector>

class QBarCategoryAxis;
class QCategoryAxis;
class QChart;
class QLineSeries;
class QStackedBarSeries;
class QValueAxis;

namespace tesseron {

class ValueMarks;

class AnalysisChart final : public QChartView {
    Q_OBJECT
public:
    struct Point {
        double value;
        QString label;  // shown on the horizontal axis
        QColor colour;
    };

    explicit AnalysisChart(QWidget* parent);

    // Series 1: the marks show each point's value.
    void ShowLine(const std::vector<Point>& points, const QString& title);
    // Series 0: the marks show each bar's label. `legend` names each colour (in its order);
    // colours it does not name are left out of the legend.
    struct LegendEntry {
        QColor colour;
        QString name;
    };
    void ShowBars(const std::vector<Point>& points, const QString& title, const std::vector<LegendEntry>& legend = {});
    void SetMarksVisible(bool visible);
    void SetTitle(const QString& title);

    bool MarksVisible() const;
    QString Title() const;
    const std::vector<Point>& LinePoints() const { return linePoints_; }
    const std::vector<Point>& BarPoints() const { return barPoints_; }

private:
    void Clear();
    void FitValueAxis(const std::vector<Point>& points);
    void PlaceMarks();

    QChart* chart_;
    QStackedBarSeries* bars_;
    QLineSeries* line_;
    QBarCategoryAxis* categories_;  // the bars: one label per bar
    QCategoryAxis* drawingAxis_;    // the line: labels thinned out so that thousands of drawings stay readable
    QValueAxis* values_;
    ValueMarks* marks_;
    std::vector<Point> linePoints_;
    std::vector<Point> barPoints_;
};

}  // namespace tesseron
