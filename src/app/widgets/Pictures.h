#pragma once
// The program's pictures, painted at run time so that they scale and need no image files:
// the splash picture, the about box banner and icon, and the toolbar buttons.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tesseron {

QPixmap SplashPicture(QSize size);
QPixmap AboutBanner(QSize size);
QIcon ProgramIcon();
// The picture of a toolbar key ("T_xuan", "T_lishi", ...); an empty icon for unknown keys.
QIcon ToolbarPicture(const QString& key);

}  // namespace tesseron
