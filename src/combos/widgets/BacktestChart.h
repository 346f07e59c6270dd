#pragma once
// PicBacktestChart: one horizontal bar per checked condition, as long as the share of tested
// drawings the condition removed, with its caption on the left and the share on the right.

#include <QString>
#include <QWidget>

#include <vector>

namespace tesseron {

class BacktestChart final : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString caption;
        double percent = 0;  // 0..100
        QString figure;      // the share as the table writes it
    };

    explicit BacktestChart(QWidget* parent);
    void SetBars(std::vector<Bar> bars);
    const std::vector<Bar>& Bars() const { return bars_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int RowHeight() const;
    std::vector<Bar> bars_;
};

}  // namespace tesseron
