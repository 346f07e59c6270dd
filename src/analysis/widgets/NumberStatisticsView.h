#pragma once
// The number statistics of the analysis window over its recent drawings: how long each number
// has been out (gaps), which numbers come together (pairs) and which come at which place
// (positions), one page each, chosen by the buttons CmdGaps, CmdPairs and CmdPositions.

#include "data/core/DrawRecord.h"
#include "data/core/LotteryGame.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tesseron {

struct AppContext;
class GapsView;
class PairsView;
class PositionsView;

class NumberStatisticsView final : public QWidget {
    Q_OBJECT
public:
    NumberStatisticsView(AppContext& context, QWidget* parent);

    // Fills all three pages from the window's drawings, oldest first.
    void Show(const std::vector<DrawRecord>& oldestFirst, const CurrentGame& game);
    void ShowPage(int page);
    int CurrentPage() const;

    GapsView* Gaps() const { return gaps_; }
    PairsView* Pairs() const { return pairs_; }
    PositionsView* Positions() const { return positions_; }

private:
    void LanguageChanged();

    AppContext& context_;
    std::vector<QPushButton*> pageButtons_;
    QLabel* summary_;
    QStackedWidget* pages_;
    GapsView* gaps_;
    PairsView* pairs_;
    PositionsView* positions_;
    int drawings_ = 0;
};

}  // namespace tesseron
