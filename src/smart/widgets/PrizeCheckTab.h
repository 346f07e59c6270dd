#pragma once
// Tab 4, the prize check: a ticket file loaded into List4 and checked against the drawing of
// Text7, each line's hits in List5 (which lies over List4) and a summary box.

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

    QListView* TicketView() const { return ticketView_; }
    QListView* ResultView() const { return resultView_; }
    BackgroundWork* Work() const { return work_; }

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
    QProgressBar* bar_;
    BackgroundWork* work_;
};

}  // namespace tesseron
