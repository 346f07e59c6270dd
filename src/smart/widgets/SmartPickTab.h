#pragma once
// Tab 3, the smart picks: the drawing panel whose boxes the user may type into, and the
// random tickets.

#include <QList>
#include <QWidget>

namespace tesseron {

struct AppContext;
class RandomTickets;
class RecentDrawingPanel;

class SmartPickTab final : public QWidget {
    Q_OBJECT
public:
    SmartPickTab(AppContext& context, QWidget* parent);

    RecentDrawingPanel* Panel() const { return panel_; }
    // Shaped to the current game.
    void FitToGame();

signals:
    // Numbers chosen here to be ticked on the combination tab's pad.
    void NumbersToPad(const QList<int>& numbers);

private:
    AppContext& context_;
    RecentDrawingPanel* panel_ = nullptr;
    RandomTickets* tickets_ = nullptr;
};

}  // namespace tesseron
