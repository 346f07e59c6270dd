#pragma once
// Tab 0, the wheeling system: the wheel inputs, the nine matrix lists on the two pages of
// SSTab3 inside FramType(4), the wheel, save and hand-over buttons and the ticket list List1.

#include "combos/core/WheelCatalogue.h"
#include "shared/widgets/CoverageJob.h"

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
class WheelInputs;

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
    // CmdCoverageWheel: the wheel's tickets over the typed numbers, to be counted.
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
};

}  // namespace tesseron
