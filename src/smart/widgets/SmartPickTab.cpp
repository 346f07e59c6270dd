#include "smart/widgets/SmartPickTab.h"

#include "combos/widgets/RandomTickets.h"
#include "data/widgets/RecentDrawingPanel.h"

#include <QVBoxLayout>

namespace tesseron {

namespace {
constexpr PanelLayout kSmartPickPanel{"Text9", 0, "Text9", 1, nullptr, 0, true, "CmdShang2", "CmdXia2", true};
}

SmartPickTab::SmartPickTab(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("TabSmartPick");
    auto* layout = new QVBoxLayout(this);
    panel_ = new RecentDrawingPanel(kSmartPickPanel, this);
    tickets_ = new RandomTickets(context_, this);
    layout->addWidget(panel_);
    layout->addWidget(tickets_);
    layout->addStretch();
}

// The drawing panels are fitted with the others, by the window's DrawingPanels.
void SmartPickTab::FitToGame() {}

}  // namespace tesseron
