#include "smart/widgets/PrizeCheckTab.h"

#include "data/widgets/RecentDrawingPanel.h"

#include <QVBoxLayout>

namespace tesseron {

namespace {
constexpr PanelLayout kPrizePanel{"Text7", 0, "Text7", 1, "TxtTebie", 0, false, "CmdShang3", "CmdXia3", true};
}

PrizeCheckTab::PrizeCheckTab(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("TabPrizeCheck");
    auto* layout = new QVBoxLayout(this);
    panel_ = new RecentDrawingPanel(kPrizePanel, this);
    layout->addWidget(panel_);
    layout->addStretch();
}

// The drawing panel is fitted with the others, by the window's DrawingPanels.
void PrizeCheckTab::FitToGame() {}

}  // namespace tesseron
