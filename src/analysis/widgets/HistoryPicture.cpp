/*
 * Paints a decorative chart over a vertical light-blue-to-white gradient: 24 bars, a green line
 * joining points above the bar tops, and a grey base line. Every size is a share of the current
 * width or height, so a resize just repaints at the new scale. Bar heights come from a fixed sine
 * and cosine mix, not from any data.
 */
#include "analysis/widgets/HistoryPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tesseron {

void HistoryPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(206, 231, 255));
    sky.setColorAt(1, Qt::white);
    painter.fillRect(area, sky);

    // A frequency histogram with a trend line over it: what the window is for.
    const int bars = 24;
    const double left = area.width() * 0.08;
    const double bottom = area.height() * 0.88;
    // The bars fill the band from 8% to 92% of the width, while the base line runs on to 94%. The
    // bars stand on a base at 88% of the height.
    const double step = area.width() * 0.84 / bars;
    QPainterPath trend;
    for (int bar = 0; bar < bars; ++bar) {
        // wave stays between 0 and 1. For example, bar 0 gives 0.5 + 0 + 0.15 = 0.65, so it is
        // green and 39% of the height tall.
        const double wave = 0.5 + 0.35 * std::sin(bar * 0.7) + 0.15 * std::cos(bar * 1.9);
        const double height = area.height() * 0.6 * wave;
        const QRectF column(left + bar * step + step * 0.15, bottom - height, step * 0.7, height);
        // Above 0.75 a bar is red, below 0.35 blue, otherwise green.
        const QColor colour = wave > 0.75   ? QColor(230, 60, 50)
                              : wave < 0.35 ? QColor(60, 90, 220)
                                            : QColor(70, 180, 90);
        painter.fillRect(column, colour);
        // Each trend point is centred on its bar, 5% of the height above the bar's top; the first
        // point starts the path.
        const QPointF top(column.center().x(), column.top() - area.height() * 0.05);
        if (bar == 0) trend.moveTo(top);
        else trend.lineTo(top);
    }
    painter.setPen(QPen(QColor(0, 140, 0), 3));
    painter.drawPath(trend);
    painter.setPen(QPen(QColor(64, 64, 64), 2));
    painter.drawLine(QPointF(left, bottom), QPointF(area.width() * 0.94, bottom));
}

}  // namespace tesseron
