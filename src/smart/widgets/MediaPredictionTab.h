#pragma once
// Tab 2, the statistics of the drawings.

#include <QWidget>

namespace tesseron {

struct AppContext;

class MediaPredictionTab final : public QWidget {
    Q_OBJECT
public:
    MediaPredictionTab(AppContext& context, QWidget* parent);

    // Shaped to the current game.
    void FitToGame();

private:
    AppContext& context_;
};

}  // namespace tesseron
