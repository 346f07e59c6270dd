#pragma once
// Tab 0, the wheeling system: the wheel inputs, the nine matrix lists on the two pages of
// SSTab3 inside FramType(4), the wheel, save and hand-over buttons and the ticket list List1.

#include "combos/core/WheelCatalogue.h"
#include "shared/widgets/CoverageJob.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;

namespace tesseron {

struct AppContext;
class CombinationList;
class WheelInputs;
class WheelMakerDialog;
class WheelRepairDialog;

class WheelTab final : public QWidget {
    Q_OBJECT
public:
    WheelTab(AppContext& context, QWidget* parent);

    // The Click of a matrix list: ticket size, wheel size and file follow the chosen item.
    void ChooseMatrix(const WheelList& list, int listIndex);
    // CmdZuhe: the typed numbers wheeled onto the chosen matrix into List1. False, after
    // telling the player, when nothing was wheeled.
    bool Wheel();
    // CmdCoverageWheel: the chosen matrix wheeled on the typed numbers, its tickets and the
    // numbers handed to the coverage window.
    void RequestCoverage();
    // CmdSongFilter: List1's lines sent on when their tickets are as long as the game's.
    void HandOver();
    // CmdSave2: List1 written unchanged to a text file.
    void Save();
    // The lines of a wheel sent on as CmdSongFilter sends List1's: refused with a message
    // unless their tickets are as long as the game's.
    void SendLines(const QStringList& lines);
    // "Make a wheel...": the wheel maker's window over `numbers` (the pad's ticks); without
    // any, over the wheel numbers typed for the chosen matrix.
    void OpenMaker(const std::vector<int>& numbers);
    // "Test and repair...": the repair window over the combination list's shown tickets.
    void OpenRepair(const CombinationList& shown, int match);
    // The open windows, or nullptr.
    WheelMakerDialog* Maker() const;
    WheelRepairDialog* Repairer() const;
    // The item texts: wheel size, guarantee and the true ticket count of each shipped file.
    void FillLists();
    // The captions the language table gives by key rather than by control name: the two
    // pages of SSTab3, the first page shown.
    void ApplyCaptions();

    QListWidget* Tickets() const { return tickets_; }
    int WheelSize() const { return wheelSize_; }

signals:
    // CmdSongFilter with a non-empty List1: its lines go to the combination list.
    void HandOverRequested(const QStringList& lines);
    // CmdMakeWheel and CmdRepairWheel: the windows want what the combination tab holds (the
    // pad's ticked numbers, the shown list); the answer comes back through OpenMaker and
    // OpenRepair.
    void MakerRequested();
    void RepairRequested();
    // A made or repaired wheel to print, from the window `from`.
    void PrintRequested(const QStringList& lines, int ticketSize, QWidget* from);
    // CmdCoverageWheel: the wheel's tickets over the typed numbers, to be counted; also a
    // made or repaired wheel's tickets over its numbers, from the window that holds it.
    void CoverageRequested(const CoverageJob& job);

private:
    AppContext& context_;
    WheelInputs* inputs_;
    QListWidget* tickets_;
    QTabWidget* pages_ = nullptr;
    QLabel* note_ = nullptr;
    // The matrix lists in the order of WheelLists().
    std::vector<QComboBox*> lists_;
    std::optional<WheelList> chosen_;
    // The numbers the last wheel was made of.
    std::vector<std::int16_t> wheeledNumbers_;
    int wheelSize_ = 0;
    QPointer<WheelMakerDialog> maker_;
    QPointer<WheelRepairDialog> repairer_;
};

}  // namespace tesseron
