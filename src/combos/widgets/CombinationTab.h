#pragma once
// Tab 1, the combinations: the number pad with its bonus boxes and status lines, the full
// combination and filter buttons with the progress and Cancel of a running filter, the list
// List2, the filter conditions and the drawing panel whose boxes are the reference drawing.

#include "combos/core/CombinationList.h"
#include "combos/core/TicketLine.h"
#include "data/core/SavedState.h"
#include "shared/widgets/CoverageJob.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tesseron {

struct AppContext;
class BackgroundWork;
class BacktestWindow;
class BonusBoxes;
class CombinationListView;
class DrawDatabaseConnection;
class FilterPanel;
class NumberPad;
class RecentDrawingPanel;

class CombinationTab final : public QWidget {
    Q_OBJECT
public:
    CombinationTab(AppContext& context, DrawDatabaseConnection& drawDatabase, QWidget* parent);
    ~CombinationTab() override;

    // The pad and the bonus boxes shaped to the current game.
    void FitToGame();
    // The captions the language table gives by key: every page of the conditions' SSTab2,
    // the first page shown. The status line and the page count are composed again in the
    // new language.
    void ApplyCaptions();
    // The pad, bonus boxes and filter conditions from the saved state, and back.
    void RestoreState(const SavedState& state);
    void SaveState(SavedState& state) const;

    // CmdZuheAll: every combination of the picked numbers becomes the list.
    void FullCombination();
    // Cmdguolv: the list shrunk by the checked conditions, off the window's thread.
    void RunFilter();
    // CmdSave1: every shown ticket written to a text file, off the window's thread.
    void SaveList();
    void CancelWork();
    // CmdSongFilter: the wheel's ticket lines become the combination list. False when the
    // current game's ticket size cannot be served (the player was told).
    bool HandOver(const QStringList& lines);
    // CmdRandom: a random set of pad numbers, ticked in draw order.
    void RandomPadPick();
    // The scheme menu: save and load .jzy files, the automatic scheme.
    void SaveScheme();
    void LoadScheme();
    void SetAutomaticScheme();
    // CmdBacktest: the back-test window for the panel's scheme, one at a time.
    void OpenBacktest();
    // CmdCoverageList: the shown list's tickets to the coverage window.
    void RequestCoverage();
    TicketLineFormat LineFormat() const;
    BacktestWindow* Backtest() const;

    NumberPad& Pad() const { return *pad_; }
    FilterPanel& Filter() const { return *filterPanel_; }
    CombinationListView& ListView() const { return *listView_; }
    const CombinationList& List() const { return list_; }
    BackgroundWork& Work() const { return *work_; }
    BonusBoxes& Bonus() const { return *bonus_; }
    RecentDrawingPanel* Panel() const { return panel_; }

signals:
    // A filter run starts or ends: the window's menus, toolbar and tab bar follow.
    void BusyChanged(bool busy);
    // The pad's smart pick button.
    void SmartPickRequested();
    // A save of the list has written every line / was cancelled, leaving the file as it was.
    void ListSaved(qint64 lines, const QString& file);
    void ListSaveCancelled();
    // The list was made anew (full combination, hand-over): a report on the old one is stale.
    void ListReplaced();
    // CmdCoverageList: what the shown list guarantees, counted in the coverage window.
    void CoverageRequested(const CoverageJob& job);

private:
    void SetBusy(bool busy);
    // False, after telling the player, for a game whose ticket size the combination code
    // cannot serve.
    bool ServesCurrentGame();
    // Text1, read from its start however long the text. The text is composed by `compose`,
    // kept so that a language switch can compose it again.
    void ShowStatus(std::function<QString()> compose);

    AppContext& context_;
    DrawDatabaseConnection& drawDatabase_;
    CombinationList list_;
    NumberPad* pad_ = nullptr;
    BonusBoxes* bonus_ = nullptr;
    QLineEdit* padStatus_ = nullptr;
    QLineEdit* pickedNumbers_ = nullptr;
    CombinationListView* listView_ = nullptr;
    FilterPanel* filterPanel_ = nullptr;
    RecentDrawingPanel* panel_ = nullptr;
    QPushButton* fullCombinationButton_ = nullptr;
    QPushButton* filterButton_ = nullptr;
    QPushButton* backtestButton_ = nullptr;
    QPushButton* coverageButton_ = nullptr;
    QPointer<BacktestWindow> backtest_;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    BackgroundWork* work_ = nullptr;
    std::function<QString()> composeStatus_;
};

}  // namespace tesseron
