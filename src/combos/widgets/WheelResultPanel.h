#pragma once
// The tickets a wheel window made or repaired, LstWheelResult, with what can be done with
// them: CmdWheelSave writes them as ticket lines (the combination list's file form, off the
// window's thread), CmdWheelSend hands them to the combination list, CmdWheelPrint to the
// print dialog and CmdWheelCoverage, with the wheel's numbers, to the coverage window. The
// last three leave as signals; the owner's tab passes them on.

#include "combos/core/CombinationList.h"
#include "shared/widgets/CoverageJob.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QListWidget;
class QPushButton;

namespace tesseron {

struct AppContext;
class BackgroundWork;

class WheelResultPanel final : public QWidget {
    Q_OBJECT
public:
    // `work` is the window's own: a save runs there, and only when it is idle.
    WheelResultPanel(AppContext& context, BackgroundWork& work, QWidget* parent);

    // The tickets in their order, each ascending; an empty set clears the panel. `numbers`
    // are the wheel's numbers, the pool their coverage is counted over; none takes every
    // number on the tickets.
    void SetTickets(const std::vector<std::vector<int>>& tickets, const std::vector<int>& numbers = {});
    const std::vector<std::vector<int>>& Tickets() const { return tickets_; }
    QStringList Lines() const;
    // Buttons off while the window's work runs.
    void SetIdle(bool idle);

    void Save();
    void Send();
    void Print();
    void RequestCoverage();

signals:
    void HandOverRequested(const QStringList& lines);
    void PrintRequested(const QStringList& lines, int ticketSize);
    void BusyChanged(bool busy);
    void CoverageRequested(const CoverageJob& job);

private:
    AppContext& context_;
    BackgroundWork& work_;
    QListWidget* list_;
    QPushButton* save_;
    QPushButton* send_;
    QPushButton* print_;
    QPushButton* coverage_;
    std::vector<std::vector<int>> tickets_;
    NumberMask pool_ = 0;
    // The same tickets as the save work reads them; unchanged while a save runs.
    CombinationList saved_;
    int ticketSize_ = 0;
};

}  // namespace tesseron
