#pragma once
// frmfenxi, the analysis window: statistics tables and charts over the recent drawings of the
// current game, entry and deletion of drawings, and import and export of drawing text files.
// A modeless top-level window; it reads the current game when each command runs.

#include "analysis/core/MetricChart.h"
#include "analysis/core/StatisticsTable.h"
#include "analysis/widgets/AnalysisChart.h"
#include "app/widgets/DrawDatabaseConnection.h"
#include "print/paint/SheetPainting.h"

#include <QMainWindow>

#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolBar;

namespace tesseron {

struct AppContext;
class HistoryPicture;
class NumberStatisticsView;
class StatisticsTableModel;

class AnalysisWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit AnalysisWindow(AppContext& context, QWidget* parent = nullptr);

    // Toolbar1's commands, one each (its actions keep their keys as object names: fenxi, fenxi2,
    // fenbu, ChartDisp, tongji, daoru, daochu, guanbi). Every one first keeps the count (KeepCount).
    void ShowTable(TableKind kind);  // fenxi, fenxi2, fenbu
    void ShowCharts();               // ChartDisp
    void ShowNumberStatistics();     // tongji
    void ImportDrawingsClicked();    // daoru
    void ExportDrawingsClicked();    // daochu; guanbi is close()
    // dayin: the table or the chart shown, handed over to print; a message when neither is.
    void PrintClicked();

    void AddDrawingClicked();
    void DeleteDrawingClicked();
    void DeleteAllDrawingsClicked();
    void MetricChartClicked(ChartMetric metric);
    void HotColdChartClicked();

    StatisticsTableModel* TableModel() const { return model_; }
    QTableView* TableView() const { return grid_; }
    // The selected cells of the table (all of it, with its headings, when none is selected) as
    // tab-separated lines, what a spreadsheet takes on paste; CmdStatCopy puts it on the clipboard.
    QString TableSelectionText() const;
    AnalysisChart* Chart() const { return chart_; }
    NumberStatisticsView* NumberStatistics() const { return numberStatistics_; }

signals:
    // After an entry, a deletion or an import: the main window's drawing panels follow.
    void DrawingsChanged();
    // The table shown (every row) or the chart shown, to print.
    void PrintRequested(const tesseron::PrintSheet& sheet);

protected:
    void changeEvent(QEvent* event) override;
    // Ctrl+C on the table copies the selection, not only the current cell.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolbar();
    // The column widths of the table shown: the design widths, widened for headings and cells.
    void FitTableColumns();
    // The chart shown again in the current language, from the points it was drawn with.
    void RedrawChart();
    QString MetricTitle();  // "Average=" and the shown average, kept in TxtPingjun
    std::vector<AnalysisChart::LegendEntry> HotColdLegend() const;
    // One toolbar button: `command` runs after the count is kept.
    template <typename Command>
    QAction* AddToolbarCommand(const char* key, const char* captionKey, Command command);
    // The entry row above the views: count, drawing entry, deletion.
    QWidget* BuildEntryRow();
    // The views the toolbar switches between, one shown at a time below the entry row.
    void BuildViews();
    QWidget* BuildChartView();
    void ToolbarCaptions();
    // What every toolbar command does first: the count is written to qishu.inc.
    void KeepCount();
    // The recent drawings for the statistics count; nullopt after a store failure (reported).
    std::optional<std::vector<DrawRecord>> Recent(long limit);
    QString DatabaseProblem(const char* key, const std::string& detail) const;

    AppContext& context_;
    DrawDatabaseConnection database_;
    QToolBar* toolbar_ = nullptr;
    struct ToolbarCaption {
        QAction* action;
        const char* captionKey;
    };
    std::vector<ToolbarCaption> toolbarCaptions_;
    QStackedWidget* views_ = nullptr;    // picture_, grid_, chartView_
    QLineEdit* count_ = nullptr;         // Text1
    std::vector<QLineEdit*> entry_;      // Text7(0..3)
    QLineEdit* deleteLabel_ = nullptr;   // Text2
    HistoryPicture* picture_ = nullptr;  // Image1
    QTableView* grid_ = nullptr;         // MSFlexGrid
    StatisticsTableModel* model_ = nullptr;
    QWidget* chartView_ = nullptr;    // the chart with its buttons and check box
    AnalysisChart* chart_ = nullptr;  // TChart1
    std::vector<QPushButton*> chartButtons_;
    QCheckBox* checkValue_ = nullptr;
    QPushButton* saveChart_ = nullptr;  // CmdChartSave
    NumberStatisticsView* numberStatistics_ = nullptr;
    QLineEdit* averageText_ = nullptr;  // TxtPingjun, never visible
    // The chart shown, kept so that a language switch titles it again.
    enum class ShownChart { None, Metric, HotCold };
    ShownChart shownChart_ = ShownChart::None;
    std::optional<double> shownAverage_;
    const char* tableCaptionKey_ = "msgToolbar1";  // the toolbar caption of the table shown
};

}  // namespace tesseron
