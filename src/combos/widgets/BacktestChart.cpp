/*
 * Draws the backtest bars in rows one font line tall plus padding. SetBars replaces the bars and
 * raises the minimum height to fit the whole list, so an enclosing scroll area scrolls instead of
 * squeezing the rows. paintEvent lays out the caption, bar and figure columns from the current
 * font and width.
 */
#include "combos/widgets/BacktestChart.h"

#include <QPainter>

#include <algorithm>

namespace tesseron {

BacktestChart::BacktestChart(QWidget* parent) : QWidget(parent) {
    setObjectName("PicBacktestChart");
    setFocusPolicy(Qt::StrongFocus);  // reachable, so a screen reader can name it
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void BacktestChart::SetBars(std::vector<Bar> bars) {
    bars_ = std::move(bars);
    setMinimumHeight(sizeHint().height());
    updateGeometry();
    update();
}

int BacktestChart::RowHeight() const { return fontMetrics().height() + 6; }

QSize BacktestChart::sizeHint() const {
    // Twelve pixels of margin surround the rows: 35 bars at a row height of 20 ask for 712 pixels,
    // and fewer than six rows fall back to the 120 minimum.
    return {420, std::max(120, static_cast<int>(bars_.size()) * RowHeight() + 12)};
}

QSize BacktestChart::minimumSizeHint() const { return {240, 120}; }

void BacktestChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    int captionWidth = 0;
    for (const Bar& bar : bars_) captionWidth = std::max(captionWidth, metrics.horizontalAdvance(bar.caption));
    // The captions take at most half the width; a longer one is cut with an ellipsis.
    captionWidth = std::min(captionWidth + 8, width() / 2);
    // The figure column is as wide as the widest share, "100.0 %", needs.
    const int figureWidth = metrics.horizontalAdvance(QStringLiteral("100.0 %")) + 8;
    const int barLeft = captionWidth + 4;
    // At least 10 pixels are left for bars, however narrow the widget.
    const int barRoom = std::max(10, width() - barLeft - figureWidth - 6);
    const int rowHeight = RowHeight();
    const QColor barColour = palette().color(QPalette::Highlight);
    for (std::size_t index = 0; index < bars_.size(); ++index) {
        const Bar& bar = bars_[index];
        const int top = 6 + static_cast<int>(index) * rowHeight;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(4, top, captionWidth - 8, rowHeight), Qt::AlignVCenter | Qt::AlignRight,
                         metrics.elidedText(bar.caption, Qt::ElideRight, captionWidth - 8));
        // Lengths scale with the clamped share: 37.5 % of 200 pixels of room is 75.
        const int length = static_cast<int>(barRoom * std::clamp(bar.percent, 0.0, 100.0) / 100.0);
        // A zero share still draws a one-pixel bar, so each row shows where its bar starts.
        painter.fillRect(QRect(barLeft, top + 3, std::max(length, 1), rowHeight - 6), barColour);
        painter.drawText(QRect(barLeft + length + 4, top, figureWidth, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         bar.figure);
    }
}

}  // namespace tesseron
