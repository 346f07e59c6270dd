#include "app/widgets/Placement.h"

#include "app/core/GoldenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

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
    // A window too tall for the golden section on a small screen would lose its title bar
    // above the screen's top edge: it is kept within the usable area where it fits.
    const QRect usable = screen->availableGeometry();
    const int left = std::clamp(area.left() + static_cast<int>(origin.left), usable.left(),
                                std::max(usable.left(), usable.right() + 1 - size.width()));
    const int top = std::clamp(area.top() + static_cast<int>(origin.top), usable.top(),
                               std::max(usable.top(), usable.bottom() + 1 - size.height()));
    window->move(left, top);
}

}  // namespace tesseron
