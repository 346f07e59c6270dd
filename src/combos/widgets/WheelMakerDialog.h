#pragma once
// frmmakewheel: a wheel made for the player's own numbers, ticket size, guarantee "T if P"
// and key numbers. The search runs off the window's thread for the time budget, tells the
// best count found so far, and Stop keeps the best verified wheel. The result goes on
// through WheelResultPanel (save, send to the combination list, print).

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

class WheelMakerDialog final : public QDialog {
    Q_OBJECT
public:
    // `numbers` fill the numbers box (the pad's ticks, or the typed wheel numbers).
    WheelMakerDialog(AppContext& context, const std::vector<int>& numbers, QWidget* parent);
    ~WheelMakerDialog() override;

    // CmdMakeStart: the job read from the controls, refused with a message or searched.
    void Start();
    // CmdMakeStop: the search ends and keeps the best wheel found.
    void Stop();
    bool IsSearching() const;
    WheelResultPanel& Result() const { return *result_; }
    // The job as the controls set it, or the message that refuses it.
    std::optional<WheelJob> ReadJob();

signals:
    void HandOverRequested(const QStringList& lines);
    void PrintRequested(const QStringList& lines, int ticketSize);
    void CoverageRequested(const CoverageJob& job);

protected:
    // Close or Escape while searching stops the search first; the window stays until it ends.
    void reject() override;

private:
    void SetSearching(bool searching);
    void ShowBest(std::size_t tickets);
    void SearchEnded(const std::expected<MadeWheel, WheelJobError>& made, const WheelJob& job);
    void ShowJobError(const WheelJobError& error);

    AppContext& context_;
    BackgroundWork* work_;
    QLineEdit* numbers_;
    QSpinBox* ticketSize_;
    QSpinBox* guaranteed_;
    QSpinBox* drawnAmong_;
    QLineEdit* keys_;
    QSpinBox* seconds_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* close_;
    QProgressBar* bar_;
    QLabel* best_;
    QLabel* summary_;
    WheelResultPanel* result_;
    bool closeWhenEnded_ = false;
};

}  // namespace tesseron
