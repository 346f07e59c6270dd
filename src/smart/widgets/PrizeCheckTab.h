#pragma once
// Tab 4, the prize check: a ticket file loaded into List4 and checked against the drawing of
// Text7, each line's hits in List5 (which lies over List4) and a summary box.

#include "shared/widgets/CoverageJob.h"

#include <QWidget>

#include <memory>

class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace tesseron {

struct AppContext;
class BackgroundWork;
class PrizeLinesModel;
class RecentDrawingPanel;
class TicketLinesModel;
class TicketStore;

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
    // CmdCoveragePrize: the loaded ticket file to the coverage window.
    void RequestCoverage();

    QListView* TicketView() const { return ticketView_; }
    QListView* ResultView() const { return resultView_; }
    BackgroundWork* Work() const { return work_; }

signals:
    // CmdCoveragePrize: what the loaded ticket file guarantees, counted in the coverage window.
    void CoverageRequested(const CoverageJob& job);

private:
    void SetBusy(bool busy);

    AppContext& context_;
    RecentDrawingPanel* panel_;
    QStackedWidget* lists_;
    QListView* ticketView_;
    QListView* resultView_;
    TicketLinesModel* ticketModel_;
    PrizeLinesModel* resultModel_;
    QPushButton* loadButton_;
    QPushButton* checkButton_;
    QPushButton* cancelButton_;
    QPushButton* coverageButton_;
    // The file the list was loaded from; empty until a load succeeds.
    QString loadedFile_;
    QProgressBar* bar_;
    BackgroundWork* work_;
};

}  // namespace tesseron
