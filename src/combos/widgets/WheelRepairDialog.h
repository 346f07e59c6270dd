#pragma once
// frmrepairwheel: a set of tickets (the combination list's, or a ticket file's) tested as a
// wheel over the player's numbers, "T if P": whether it holds, how many P-subsets meet no
// ticket in T numbers and the first of them. Repair adds as few tickets as the search finds
// in the budget, the given tickets first and unchanged. Both run off the window's thread.

#include "combos/core/WheelCoverage.h"
#include "shared/widgets/CoverageJob.h"
#include "wheels/core/WheelMaker.h"

#include <QDialog>

#include <cstddef>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace tesseron {

struct AppContext;
class BackgroundWork;
class WheelResultPanel;

class WheelRepairDialog final : public QDialog {
    Q_OBJECT
public:
    // `listTickets` are the combination list's shown tickets (maybe none).
    WheelRepairDialog(AppContext& context, std::vector<std::vector<int>> listTickets, QWidget* parent);
    ~WheelRepairDialog() override;

    // CmdRepairOpen: the tickets of a ticket file replace the ones tested.
    void OpenFile();
    // Reads the tickets of `file`; false (after a message) when it cannot be read or holds none.
    bool LoadFile(const QString& file);
    // CmdRepairTest: the exact check of the tickets.
    void Test();
    // CmdRepairRun: the tickets completed to a wheel.
    void Repair();
    // CmdRepairStop: the repair ends, keeping the best completion found.
    void Stop();
    bool IsWorking() const;
    const std::vector<std::vector<int>>& Given() const { return given_; }
    WheelResultPanel& Result() const { return *result_; }

signals:
    void HandOverRequested(const QStringList& lines);
    void PrintRequested(const QStringList& lines, int ticketSize);
    void CoverageRequested(const CoverageJob& job);

protected:
    void reject() override;

private:
    struct Guarantee {
        std::vector<int> numbers;
        int guaranteed = 0;
        int drawnAmong = 0;
    };
    // The numbers and the guarantee from the controls; nullopt after a message.
    std::optional<Guarantee> ReadGuarantee();
    void SetGiven(std::vector<std::vector<int>> tickets, QString source);
    void ShowSource();
    void SetWorking(bool working, bool stoppable);
    QString CheckText(const WheelCoverageReport& report, const Guarantee& guarantee) const;
    void ShowJobError(const WheelJobError& error);

    AppContext& context_;
    BackgroundWork* work_;
    std::vector<std::vector<int>> given_;
    QString source_;  // empty: the combination list
    QLabel* sourceLabel_;
    QLineEdit* numbers_;
    QSpinBox* guaranteed_;
    QSpinBox* drawnAmong_;
    QSpinBox* seconds_;
    QPushButton* open_;
    QPushButton* test_;
    QPushButton* repair_;
    QPushButton* stop_;
    QPushButton* close_;
    QProgressBar* bar_;
    QLabel* best_;
    QLabel* summary_;
    WheelResultPanel* result_;
    bool closeWhenEnded_ = false;
};

}  // namespace tesseron
