#pragma once
// Tab 4, the prize check: the drawing panel whose boxes the user may type into.

#include <QWidget>

namespace tesseron {

struct AppContext;
class RecentDrawingPanel;

class PrizeCheckTab final : public QWidget {
    Q_OBJECT
public:
    PrizeCheckTab(AppContext& context, QWidget* parent);

    RecentDrawingPanel* Panel() const { return panel_; }
    // Shaped to the current game.
    void FitToGame();

private:
    AppContext& context_;
    RecentDrawingPanel* panel_ = nullptr;
};

}  // namespace tesseron
