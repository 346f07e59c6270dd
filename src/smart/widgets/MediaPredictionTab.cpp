#include "smart/widgets/MediaPredictionTab.h"

namespace tesseron {

MediaPredictionTab::MediaPredictionTab(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("TabStatistics");
}

void MediaPredictionTab::FitToGame() {}

}  // namespace tesseron
