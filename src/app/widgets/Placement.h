#pragma once
// Sizes given in twips and the golden-section placement, applied to real windows.

#include <QWidget>

namespace tesseron {

// Sets the window's size from twips (15 twips a pixel).
void ResizeInTwips(QWidget* window, int widthTwips, int heightTwips);

// Moves the window to the golden-section position of its screen.
void PlaceWindow(QWidget* window);

}  // namespace tesseron
