/*
 * Paints every picture with QPainter at run time. A shared ball painter supplies the balls for the
 * splash picture, the about banner and the program icon. Toolbar pictures are drawn by key on a
 * 32-pixel transparent canvas. Splash and banner positions are fractions of the given size, so
 * they scale with their window, while icons use fixed pixel coordinates.
 */
#include "app/widgets/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tesseron {

namespace {

const QColor kDeepBlue(22, 46, 96);
const QColor kGold(232, 182, 46);
const QColor kRed(200, 40, 46);

// A shaded lottery ball with its number.
void PaintBall(QPainter& painter, QPointF centre, qreal radius, const QColor& colour, const QString& number) {
    // The light focus sits a third of the radius up and left of the centre, so the ball looks lit
    // from the top left. The gradient ends at 1.3 radii, but the ball's lower-right edge lies
    // about 1.47 radii from the focus, so it takes the darkest colour.
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.3);
    shade.setColorAt(0.0, colour.lighter(170));
    shade.setColorAt(0.6, colour);
    shade.setColorAt(1.0, colour.darker(160));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
    // With no number the ball stays plain, as the banner and toolbar use it.
    if (number.isEmpty()) return;
    painter.setBrush(Qt::white);
    // A white disc of 0.55 radius sits behind digits in a font of 0.6 radius; for radius 30 that
    // is a 16.5-pixel disc and an 18-pixel font. The text rectangle is the ball's bounding square,
    // so centring it centres the number.
    painter.drawEllipse(centre, radius * 0.55, radius * 0.55);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(radius * 0.6));
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter, number);
}

// A round badge with one bold character, for the help and about buttons.
void PaintLetterBadge(QPainter& painter, const QColor& face, const QColor& ink, const QString& letter) {
    painter.setBrush(face);
    painter.setPen(Qt::NoPen);
    // A 26-pixel circle with 3 pixels on each side fills a 32-pixel canvas exactly.
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, letter);
}

QPixmap Canvas(QSize size) {
    QPixmap pixmap(size);
    // A new QPixmap holds undefined data; filling it transparent keeps icon corners outside the
    // shapes see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap SplashPicture(QSize size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, kDeepBlue.lighter(130));
    sky.setColorAt(1.0, kDeepBlue.darker(150));
    painter.fillRect(pixmap.rect(), sky);

    const qreal radius = size.height() / 9.0;
    const QColor colours[] = {kRed, kGold, QColor(40, 140, 70), QColor(60, 110, 210), kRed, kGold};
    const char* numbers[] = {"07", "12", "23", "31", "38", "45"};
    for (int i = 0; i < 6; ++i) {
        // Centres step 0.144 of the width from 0.14 to 0.86, and odd balls sit 0.08 of the height
        // lower. At 400 by 267 the radius is about 29.7, so balls are 59 pixels across while
        // neighbouring centres are about 61 apart.
        const QPointF centre(size.width() * (0.14 + 0.144 * i), size.height() * (0.30 + (i % 2) * 0.08));
        PaintBall(painter, centre, radius, colours[i], QString::fromLatin1(numbers[i]));
    }
    QFont title = painter.font();
    title.setBold(true);
    // The title is a seventh of the height, 38 pixels for a 267-pixel picture, in a band from 0.52
    // to 0.72 of the height.
    title.setPixelSize(size.height() / 7);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, size.height() * 0.52, size.width(), size.height() * 0.2), Qt::AlignCenter,
                     QStringLiteral("Tesseron Lottery"));
    QFont subtitle = painter.font();
    subtitle.setBold(false);
    subtitle.setPixelSize(size.height() / 16);
    painter.setFont(subtitle);
    painter.setPen(kGold);
    painter.drawText(QRectF(0, size.height() * 0.72, size.width(), size.height() * 0.12), Qt::AlignCenter,
                     QStringLiteral("V3.33"));
    painter.setPen(QPen(kGold, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2-pixel pen centred on a rectangle inset by 1 pixel keeps the whole frame inside the
    // pixmap.
    painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return pixmap;
}

QPixmap AboutBanner(QSize size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0.0, kDeepBlue);
    band.setColorAt(1.0, kDeepBlue.lighter(160));
    painter.fillRect(pixmap.rect(), band);
    const qreal radius = size.height() * 0.32;
    // Three balls at the right end, clear of the name on the left.
    for (int i = 0; i < 3; ++i) {
        // Centres step 2.3 radii leftwards from the right edge, so the first ball ends 1.3 radii
        // inside the edge and neighbours keep a 0.3-radius gap. The diameter of 0.64 height leaves
        // 0.18 above and below.
        PaintBall(painter, QPointF(size.width() - (i + 1) * radius * 2.3, size.height() / 2.0), radius,
                  i % 2 == 0 ? kGold : kRed, QString());
    }
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(size.height() * 0.38));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(size.height() * 0.3, 0, size.width(), size.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Tesseron Lottery"));
    return pixmap;
}

QIcon ProgramIcon() {
    QPixmap pixmap = Canvas(QSize(64, 64));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintBall(painter, QPointF(32, 32), 30, kRed, QStringLiteral("T"));
    // Painting is ended before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

QIcon ToolbarPicture(const QString& key) {
    QPixmap pixmap = Canvas(QSize(32, 32));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every shape drawn without a pen of its own uses this outline.
    const QPen outline(kDeepBlue, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(outline);
    if (key == QLatin1String("T_xuan")) {  // game picker: three balls
        PaintBall(painter, QPointF(10, 20), 8, kRed, QString());
        PaintBall(painter, QPointF(22, 20), 8, kGold, QString());
        PaintBall(painter, QPointF(16, 10), 8, QColor(60, 110, 210), QString());
    } else if (key == QLatin1String("T_lishi")) {  // history analysis: bars
        painter.setPen(Qt::NoPen);
        const int heights[] = {10, 18, 13, 24};
        for (int i = 0; i < 4; ++i) {
            painter.setBrush(i % 2 == 0 ? kDeepBlue : kGold);
            // Bars 5 pixels wide at 7-pixel steps span x 4 to 30 and all stand on y = 28.
            painter.drawRect(QRectF(4 + i * 7, 28 - heights[i], 5, heights[i]));
        }
    } else if (key == QLatin1String("T_shuaxin")) {  // reload drawings: circular arrow
        // Qt takes arc angles in sixteenths of a degree. Starting at 60° with a span of 280°
        // leaves an 80° gap at the upper right, where the arrowhead is drawn.
        painter.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(22, 3);
        head.lineTo(27, 9);
        head.lineTo(20, 11);
        painter.setBrush(kDeepBlue);
        painter.drawPath(head);
    } else if (key == QLatin1String("T_updata")) {  // online update: globe and arrow
        painter.drawEllipse(QRectF(4, 4, 20, 20));
        painter.drawLine(QPointF(14, 4), QPointF(14, 24));
        painter.drawLine(QPointF(4, 14), QPointF(24, 14));
        painter.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(24, 16), QPointF(24, 29));
        painter.drawLine(QPointF(19, 24), QPointF(24, 29));
        painter.drawLine(QPointF(29, 24), QPointF(24, 29));
    } else if (key == QLatin1String("T_cacle")) {  // calculator
        painter.setBrush(QColor(235, 235, 240));
        painter.drawRoundedRect(QRectF(6, 3, 20, 26), 3, 3);
        painter.setBrush(QColor(150, 200, 150));
        painter.drawRect(QRectF(9, 6, 14, 6));
        painter.setPen(Qt::NoPen);
        painter.setBrush(kDeepBlue);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // The 3-pixel keys step 5 pixels across and 4.5 down, covering (9,15) to
                // (22,28.5).
                painter.drawRect(QRectF(9 + column * 5, 15 + row * 4.5, 3, 3));
            }
        }
    } else if (key == QLatin1String("T_help")) {
        PaintLetterBadge(painter, QColor(60, 110, 210), Qt::white, QStringLiteral("?"));
    } else if (key == QLatin1String("T_email")) {  // mail: envelope
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(4, 8, 24, 16));
        painter.drawLine(QPointF(4, 8), QPointF(16, 18));
        painter.drawLine(QPointF(28, 8), QPointF(16, 18));
    } else if (key == QLatin1String("T_about")) {
        PaintLetterBadge(painter, kGold, kDeepBlue, QStringLiteral("i"));
    } else if (key == QLatin1String("T_quit")) {  // quit: door with arrow
        painter.drawRect(QRectF(5, 4, 14, 24));
        painter.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(14, 16), QPointF(29, 16));
        painter.drawLine(QPointF(24, 11), QPointF(29, 16));
        painter.drawLine(QPointF(24, 21), QPointF(29, 16));
    } else {
        // An unknown key returns before any drawing; the painter's destructor ends it.
        return QIcon();
    }
    painter.end();
    return QIcon(pixmap);
}

}  // namespace tesseron
