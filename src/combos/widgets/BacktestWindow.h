#pragma once
// frmbacktest: how a filter scheme would have treated the newest drawings of the current game.
// The player chooses how many drawings and the scheme (the one on the filter panel now, or the
// automatic scheme as it stood before each drawing); the window lists per checked condition
// the drawings it would have removed (a sortable table and a bar chart), the count the whole
// scheme keeps, and each drawing with the conditions that removed it. The run goes off the
// window's thread with progress and Cancel.

#include "app/widgets/DrawDatabaseConnection.h"
#include "combos/core/TicketNumbers.h"
#include "filter/core/Backtest.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace tesseron {

struct AppContext;
class BackgroundWork;
class BacktestChart;
class FilterPanel;

class BacktestWindow final : public QWidget {
    Q_OBJECT
public:
    BacktestWindow(AppContext& context, FilterPanel& panel, QWidget* parent);
    ~BacktestWindow() override;

    // CmdBacktestRun: the chosen scheme over the chosen count of newest drawings.
    void Run();
    void CancelWork();

    QSpinBox* CountBox() const { return count_; }
    QRadioButton* AutomaticChoice() const { return automatic_; }
    QTableWidget* Conditions() const { return conditions_; }
    QTableWidget* Drawings() const { return drawings_; }
    BacktestChart* Chart() const { return chart_; }
    BackgroundWork& Work() const { return *work_; }
    const std::optional<BacktestOutcome>& Outcome() const { return outcome_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Every text built from the outcome, in the current language.
    void ShowOutcome();
    void SetBusy(bool busy);

    AppContext& context_;
    QPointer<FilterPanel> panel_;
    DrawDatabaseConnection database_;
    QAction* title_;
    QSpinBox* count_;
    QRadioButton* panelScheme_;
    QRadioButton* automatic_;
    QPushButton* runButton_;
    QPushButton* cancelButton_;
    QProgressBar* bar_;
    QLabel* kept_;
    QTableWidget* conditions_;
    BacktestChart* chart_;
    QTableWidget* drawings_;
    BackgroundWork* work_;

    std::optional<BacktestOutcome> outcome_;
    // Per drawing handed to the run (oldest first): its label as shown and its numbers.
    std::vector<QString> labels_;
    std::vector<TicketNumbers> numbers_;
    int match_ = 0;
    bool cancelled_ = false;
};

}  // namespace tesseron
