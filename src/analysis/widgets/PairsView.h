#pragma once
// Which numbers come together: a number-by-number grid shaded by how often each pair came,
// and beside it every pair that came, the strongest first.

#include "analysis/core/NumberPairs.h"

#include <QWidget>

namespace tesseron {

struct AppContext;
class StatisticsTablePane;

class PairsView final : public QWidget {
    Q_OBJECT
public:
    PairsView(AppContext& context, QWidget* parent);

    void Show(const PairCounts& counts);
    StatisticsTablePane* Grid() const { return grid_; }
    StatisticsTablePane* List() const { return list_; }

private:
    StatisticsTablePane* grid_;
    StatisticsTablePane* list_;
};

}  // namespace tesseron
