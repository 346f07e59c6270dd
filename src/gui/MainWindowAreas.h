#pragma once
// The working areas placed on the main window's tabs and the glue between them: the pad and
// bonus boxes, the wheel inputs, the drawing panels, the fitting of all of them to the current
// game (KeyDisp) and the saved state (BigenLoad, LastSave).

#include "app/widgets/DrawDatabaseConnection.h"
#include "combos/core/CombinationList.h"
#include "combos/core/TicketLine.h"

#include <QObject>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tesseron {

struct AppContext;
class BackgroundWork;
class BonusBoxes;
class CombinationListView;
class DrawingPanels;
class FilterPanel;
class MainWindow;
class NumberPad;
class WheelTab;

class MainWindowAreas final : public QObject {
    Q_OBJECT
public:
    MainWindowAreas(AppContext& context, MainWindow& window);
    ~MainWindowAreas() override;

    // Shapes the pad, the bonus boxes and the drawing panels to the current game.
    void KeyDisp();
    void Display();
    void BigenLoad();
    void LastSave();
    // After the game picker's Select: title, drawings, pad, recount.
    void GameSelected();

    // CmdZuheAll: every combination of the picked numbers becomes the list.
    void FullCombination();
    // Cmdguolv: the list shrunk by the checked conditions, off the window's thread.
    void RunFilter();
    void CancelWork();
    // CmdSongFilter: the wheel's ticket lines become the combination list.
    void HandOver(const QStringList& lines);
    // CmdRandom: a random set of pad numbers, ticked in draw order.
    void RandomPadPick();
    // The scheme menu: save and load .jzy files, the automatic scheme.
    void SaveScheme();
    void LoadScheme();
    void SetAutomaticScheme();
    TicketLineFormat LineFormat() const;

    NumberPad& Pad() const { return *pad_; }
    FilterPanel& Filter() const { return *filterPanel_; }
    CombinationListView& ListView() const { return *listView_; }
    const CombinationList& List() const { return list_; }
    BackgroundWork& Work() const { return *work_; }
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
    WheelTab* wheelTab_ = nullptr;
    void SetBusy(bool busy);
    // Text1, read from its start however long the text.
    void ShowStatus(const QString& text);

    DrawDatabaseConnection drawDatabase_;
    CombinationList list_;
    CombinationListView* listView_ = nullptr;
    FilterPanel* filterPanel_ = nullptr;
    QPushButton* fullCombinationButton_ = nullptr;
    QPushButton* filterButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    BackgroundWork* work_ = nullptr;
    QLineEdit* padStatus_ = nullptr;
    QLineEdit* pickedNumbers_ = nullptr;
    DrawingPanels* panels_ = nullptr;
    class RecentDrawingPanel* optimizePanel_ = nullptr;
    class RecentDrawingPanel* smartPickPanel_ = nullptr;
    class RecentDrawingPanel* prizePanel_ = nullptr;
};

}  // namespace tesseron
