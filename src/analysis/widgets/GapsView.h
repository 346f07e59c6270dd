#pragma once
// How long each number has been out: one row per pool number with how often it came, the
// drawings since it last came and its longest absence; the numbers out the longest stand out.

#include "analysis/core/NumberGaps.h"

#include <QWidget>

namespace tesseron {

struct AppContext;
class StatisticsTablePane;

class GapsView final : public QWidget {
    Q_OBJECT
public:
    GapsView(AppContext& context, QWidget* parent);

    void Show(const std::vector<NumberGap>& gaps);
    StatisticsTablePane* Pane() const { return pane_; }

private:
    StatisticsTablePane* pane_;
};

}  // namespace tesseron
