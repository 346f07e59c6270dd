#pragma once
// Tab 3, the intelligent pick system: the recent drawing with older/newer, random tickets,
// the hot and cold numbers (FramHotCold) and the intelligent pick (FramZhinengxuan).

#include "app/widgets/DrawDatabaseConnection.h"
#include "smart/core/HotCold.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tesseron {

struct AppContext;
class RandomTickets;
class RecentDrawingPanel;

class SmartPickTab final : public QWidget {
    Q_OBJECT
public:
    SmartPickTab(AppContext& context, QWidget* parent);

    // Text9(0..6) with CmdShang2/CmdXia2; the window's DrawingPanels fills and moves it.
    RecentDrawingPanel* Panel() const { return panel_; }
    // After a game change: boxes above the new pool are hidden (their ticks stay), the
    // panel shows the game's count of numbers.
    void FitToGame();

    // CmdHotCold, CmdHotColdXuan, CmdChuansong2.
    void ClassifyHotCold();
    void RandomChoice();
    void SendHotColdToPad();
    // CmdZhineng, CmdChuansong.
    void IntelligentPick();
    void SendPickToPad();

    std::vector<std::int16_t> TickedNumbers() const;
    // The random tickets made by CmdJixuan, one line each (what File > Ticket Printing prints).
    QStringList RandomTicketLines() const;

signals:
    // The numbers to tick on the number pad, ascending, each inside the current pool. The pad
    // must run its clear-all, then tick box (number - 1) for each number in the given order,
    // each tick running the pad's own click logic (recount and expected count), and then
    // switch SSTab1 to tab 1, the combination tab. Numbers without a pad box never come.
    void NumbersToPad(const QList<int>& numbers);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowPickText();
    void TickChanged();
    void Emit(const std::vector<std::int16_t>& numbers);

    AppContext& context_;
    DrawDatabaseConnection database_;
    RecentDrawingPanel* panel_;
    RandomTickets* randomTickets_;
    QWidget* board_;
    std::vector<QCheckBox*> hotBoxes_;  // index = number, 0 unused
    QLabel* groupLabels_[3] = {nullptr, nullptr, nullptr};
    QPushButton* randomButton_;
    QLineEdit* wantedHot_;
    QLineEdit* wantedCold_;
    QLineEdit* wantedWarm_;
    QLineEdit* ticked_;
    QPlainTextEdit* pickText_;
    std::optional<HotColdGroups> groups_;
    std::vector<std::int16_t> pickResult_;
    bool picked_ = false;  // Text16 shows a pick
};

}  // namespace tesseron
