#pragma once
// The nine matrix lists of the wheeling tab: which ticket size each list wheels, how its
// items map to wheel sizes and file names, and the guarantee its matrices give ("a of the
// drawn numbers among your n -> some ticket holds b of them").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesseron {

struct WheelList {
    std::string_view controlName;   // Combo1 .. Combo9
    std::string_view tabCaption;    // the page of SSTab3 the list sits on
    std::string_view labelName;     // the label above the list
    std::string_view labelCaption;  // e.g. "中6保5型"
    int ticketSize;                 // T: 6 or 7
    int offset;                     // wheel size of the first item
    std::string_view filePrefix;
    std::string_view fileSuffix;
    int drawnAmong;                         // a: how many drawn numbers are among the wheeled ones
    int guaranteed;                         // b: how many of them one ticket is sure to hold
    std::span<const int> advertisedCounts;  // the ticket count each item was first offered with

    int ItemCount() const { return static_cast<int>(advertisedCounts.size()); }
    int FirstWheelSize() const { return offset; }
    int LastWheelSize() const { return offset + ItemCount() - 1; }
    bool HasWheelSize(int wheelSize) const { return wheelSize >= FirstWheelSize() && wheelSize <= LastWheelSize(); }
    // Wheel size of the item with the given ListIndex (0-based).
    int WheelSize(int listIndex) const { return listIndex + offset; }
    int AdvertisedCount(int wheelSize) const { return advertisedCounts[static_cast<std::size_t>(wheelSize - offset)]; }
    // "s-10-6-5.dat" for Combo1 and n = 10.
    std::string FileName(int wheelSize) const;
    // "10-6-5 = 14": the item text, with the ticket count of the file actually shipped.
    std::string ItemText(int wheelSize, int ticketCount) const;
};

// The nine lists in the order of their tabs: Selection-6 (Combo1, Combo9, Combo3, Combo2,
// Combo8), then Selection-7 (Combo4, Combo5, Combo6, Combo7).
std::span<const WheelList> WheelLists();

// The list with this control name ("Combo4"); nullopt for any other name.
std::optional<WheelList> FindWheelList(std::string_view controlName);

// The plain name of a list: ticket size, drawn among, guaranteed ("7-7-6" for Combo4).
std::string PlainWheelListName(const WheelList& list);

// A list named as a user types it: its control name ("Combo4"), its plain name ("7-7-6"), or
// its guarantee alone ("7-6") where only one list gives that guarantee ("6-5" is given by a
// list of 6-number and one of 7-number tickets, so it names neither).
std::optional<WheelList> FindWheelListByAnyName(std::string_view name);

// One matrix of the catalogue: a list and one of its wheel sizes.
struct WheelItem {
    WheelList list;
    int wheelSize;
    std::string FileName() const { return list.FileName(wheelSize); }
};

// All 177 items, list by list in the order of WheelLists, wheel sizes ascending.
std::vector<WheelItem> AllWheelItems();

}  // namespace tesseron
