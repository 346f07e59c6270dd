#pragma once
// frmfenxi, the analysis window: statistics tables and charts over the recent drawings of the
// current game, entry and deletion of drawings, and import and export of drawing text files.
// A modeless top-level window; it reads the current game when each command runs.

#include "analysis/core/MetricChart.h"
#include "analysis/core/StatisticsTable.h"
#include "app/widgets/DrawDatabaseConnection.h"

#include <QMainWindow>

#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

namespace tesseron {

struct AppContext;
class AnalysisChart;
class HistoryPicture;
class NumberStatisticsView;
class StatisticsTableModel;

class AnalysisWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit AnalysisWindow(AppContext& context, QWidget* parent = nullptr);

    // The ButtonClick of Toolbar1 by button key (fenxi, fenxi2, fenbu, ChartDisp, tongji, daoru, daochu, guanbi).
    void ButtonClick(const QString& key);
    void AddDrawingClicked();
    void DeleteDrawingClicked();
    void DeleteAllDrawingsClicked();
    void MetricChartClicked(ChartMetric metric);
    void HotColdChartClicked();

    StatisticsTableModel* TableModel() const { return model_; }
    AnalysisChart* Chart() const { return chart_; }
    NumberStatisticsView* NumberStatistics() const { return numberStatistics_; }

signals:
    // After an entry, a deletion or an import: the main window's drawing panels follow.
    void DrawingsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildToolbar();
    void BuildControls();
    void ToolbarCaptions();
    void Relayout();
    void ShowChartArea(bool chart);
    void ShowTable(TableKind kind);
    void ShowNumberStatistics();
    void ImportDrawingsClicked();
    void ExportDrawingsClicked();
    // The recent drawings for the statistics count; nullopt after a store failure (reported).
    std::optional<std::vector<DrawRecord>> Recent(long limit);
    QString DatabaseProblem(const char* key, const std::string& detail) const;

    AppContext& context_;
    DrawDatabaseConnection database_;
    QToolBar* toolbar_ = nullptr;
    QLineEdit* count_ = nullptr;  // Text1
    std::vector<QLineEdit*> entry_;  // Text7(0..3)
    QLineEdit* deleteLabel_ = nullptr;  // Text2
    HistoryPicture* picture_ = nullptr;  // Image1
    QTableView* grid_ = nullptr;  // MSFlexGrid
    StatisticsTableModel* model_ = nullptr;
    AnalysisChart* chart_ = nullptr;  // TChart1
    std::vector<QPushButton*> chartButtons_;
    QCheckBox* checkValue_ = nullptr;
    QPushButton* saveChart_ = nullptr;  // CmdChartSave
    NumberStatisticsView* numberStatistics_ = nullptr;
    QLineEdit* averageText_ = nullptr;  // TxtPingjun, never visible
};

}  // namespace tesseron
