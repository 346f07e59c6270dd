#pragma once
// Tab 4, the prize check: a ticket file loaded into List4 and checked against the drawing of
// Text7, each line's hits (and bonus hit) in List5 (which lies over List4) and a summary box.
// The result can be narrowed to the winners, put in order of hits and saved as shown.

#include "smart/core/PrizeCheck.h"

#include "shared/widgets/CoverageJob.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableView;

namespace tesseron {

struct AppContext;
class BackgroundWork;
class PrizeLinesModel;
class RecentDrawingPanel;
class TicketLinesModel;
struct PrizeWords;

class PrizeCheckTab final : public QWidget {
    Q_OBJECT
public:
    PrizeCheckTab(AppContext& context, QWidget* parent);
    ~PrizeCheckTab() override;

    // Text7(0..7), TxtTebie(0) with CmdShang3/CmdXia3; the window's DrawingPanels fills and moves it.
    RecentDrawingPanel* Panel() const { return panel_; }
    void FitToGame();

    void LoadTickets();  // CmdLoadZhu
    void Check();        // CmdCheck
    void CancelWork();
    // ChkPrizeWinners, TxtPrizeLeast, ChkPrizeSort: the result shown again in the chosen view.
    void ShowChosenView();
    void SaveShownList();  // CmdPrizeSave
    // CmdCoveragePrize: the loaded ticket file to the coverage window.
    void RequestCoverage();

    QListView* TicketView() const { return ticketView_; }
    QTableView* ResultView() const { return resultView_; }
    PrizeLinesModel* Result() const { return resultModel_; }
    BackgroundWork* Work() const { return work_; }

signals:
    // Long work of the current game starts (true) or ends: the game must not change under it.
    void BusyChanged(bool busy);
    // CmdCoveragePrize: what the loaded ticket file guarantees, counted in the coverage window.
    void CoverageRequested(const CoverageJob& job);

protected:
    void changeEvent(QEvent* event) override;

private:
    void SetBusy(bool busy);
    void ApplyCaptions();
    PrizeWords Words() const;
    void EnableViewChoices();

    AppContext& context_;
    RecentDrawingPanel* panel_;
    QStackedWidget* lists_;
    QListView* ticketView_;
    QTableView* resultView_;
    TicketLinesModel* ticketModel_;
    PrizeLinesModel* resultModel_;
    QPushButton* loadButton_;
    QPushButton* checkButton_;
    QPushButton* cancelButton_;
    QCheckBox* winnersOnly_;
    QSpinBox* leastHits_;
    QLabel* leastCaption_;
    QCheckBox* mostHitsFirst_;
    QPushButton* saveButton_;
    QPushButton* coverageButton_;
    // The file the list was loaded from; empty until a load succeeds.
    QString loadedFile_;
    QProgressBar* bar_;
    BackgroundWork* work_;
    PrizeRowChoice shownChoice_;  // the view List5 shows
};

}  // namespace tesseron
