/*
 * A frameless, always-on-top splash window that sizes itself, takes the golden-section position
 * and paints SplashPicture at its current size.
 */
#include "app/widgets/SplashWindow.h"

#include "app/widgets/Pictures.h"
#include "app/widgets/Placement.h"

#include <QPainter>

namespace tesseron {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName("frmsplash");
    ResizeInTwips(this, 6000, 4005);
    // Placement comes after sizing because it uses the window's size.
    PlaceWindow(this);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), SplashPicture(size()));
}

}  // namespace tesseron
