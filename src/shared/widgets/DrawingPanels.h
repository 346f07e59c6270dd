#pragma once
// The drawing cursor of the main window and the three panels that show the drawing under it.

#include "data/core/DrawCursor.h"

#include <QObject>

#include <vector>

namespace tesseron {

struct AppContext;
class DrawDatabaseConnection;
class RecentDrawingPanel;

class DrawingPanels final : public QObject {
    Q_OBJECT
public:
    DrawingPanels(AppContext& context, DrawDatabaseConnection& database, std::vector<RecentDrawingPanel*> panels,
                  QObject* parent);

    // Reopens the cursor on the current game's drawings, newest first, and shows the newest.
    // A game without drawings shows empty panels rather than another game's drawing.
    void ShowNewestDrawings();
    // Shows the drawing under the cursor on every panel.
    void ShowDrawingUnderCursor();
    // Only the label, in the date form of the locale now in use: the numbers boxes may hold
    // what the user typed over the drawing.
    void ShowLabelAgain();
    void FitToGame(int match);

    const DrawCursor& Cursor() const { return cursor_; }

private:
    // Reads the store's next pages while the cursor stands near the end of what was read.
    void ReadOlderPages();

    AppContext& context_;
    DrawDatabaseConnection& database_;
    std::vector<RecentDrawingPanel*> panels_;
    DrawCursor cursor_;
};

// A label as the panels show it: a date in the range in the locale's short date format,
// anything else as stored.
QString LabelText(const std::string& label);

}  // namespace tesseron
