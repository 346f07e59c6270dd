#pragma once
// The working areas placed on the main window's tabs and the glue between them: the pad and
// bonus boxes, the wheel inputs, the drawing panels, the fitting of all of them to the current
// game (KeyDisp) and the saved state (BigenLoad, LastSave).

#include <QObject>

class QLineEdit;

namespace tesseron {

struct AppContext;
class BonusBoxes;
class DrawingPanels;
class MainWindow;
class NumberPad;
class WheelInputs;

class MainWindowAreas final : public QObject {
    Q_OBJECT
public:
    MainWindowAreas(AppContext& context, MainWindow& window);

    // Shapes the pad, the bonus boxes and the drawing panels to the current game.
    void KeyDisp();
    void Display();
    void BigenLoad();
    void LastSave();
    // After the game picker's Select: title, drawings, pad, recount.
    void GameSelected();

    NumberPad& Pad() const { return *pad_; }
    BonusBoxes& Bonus() const { return *bonus_; }
    DrawingPanels& Panels() const { return *panels_; }

private:
    void BuildWheelTab();
    void BuildOptimizeTab();
    void BuildSmartPickTab();
    void BuildPrizeCheckTab();

    AppContext& context_;
    MainWindow& window_;
    NumberPad* pad_ = nullptr;
    BonusBoxes* bonus_ = nullptr;
    WheelInputs* wheelInputs_ = nullptr;
    QLineEdit* padStatus_ = nullptr;
    QLineEdit* pickedNumbers_ = nullptr;
    DrawingPanels* panels_ = nullptr;
    class RecentDrawingPanel* optimizePanel_ = nullptr;
    class RecentDrawingPanel* smartPickPanel_ = nullptr;
    class RecentDrawingPanel* prizePanel_ = nullptr;
};

}  // namespace tesseron
