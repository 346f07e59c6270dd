#include "app/widgets/Placement.h"

#include "app/core/GoldenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace tesseron {

void ResizeInTwips(QWidget* window, int widthTwips, int heightTwips) {
    window->resize(static_cast<int>(TwipsToPixels(widthTwips)), static_cast<int>(TwipsToPixels(heightTwips)));
}

void PlaceWindow(QWidget* window) {
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    const WindowOrigin origin = GoldenPlacement(area.width(), area.height(), size.width(), size.height());
    window->move(area.left() + static_cast<int>(origin.left), area.top() + static_cast<int>(origin.top));
}

}  // namespace tesseron
