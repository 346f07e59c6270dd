/*
 * Holds the nine wheel lists as a fixed table whose rows point at static count arrays, so a copied
 * WheelList stays valid anywhere. The lookups walk that table by control name, by plain name, or
 * by guarantee alone when the guarantee is unambiguous. AllWheelItems expands every list into one
 * item per wheel size.
 */
#include "combos/core/WheelCatalogue.h"

#include <array>

namespace tesseron {

namespace {

// The length of each count array sets how many items its list has, and with the list's offset it
// fixes the range of wheel sizes: 20 counts at offset 8 give sizes 8..27 for Combo1.
constexpr std::array<int, 20> kCombo1Counts{4,   7,   14,  22,   38,   61,   98,   142,  224,  338,
                                            484, 684, 850, 1130, 1529, 2072, 2773, 3577, 4483, 5665};
constexpr std::array<int, 19> kCombo9Counts{1, 3, 3, 5, 6, 10, 14, 19, 25, 34, 42, 54, 66, 80, 102, 129, 154, 242, 300};
constexpr std::array<int, 19> kCombo3Counts{6,    12,   30,   50,   100,  132,  245,  371,  579, 808,
                                            1213, 1547, 2175, 2850, 3930, 4681, 6162, 7084, 9321};
constexpr std::array<int, 25> kCombo2Counts{3,   3,   7,   10,  14,  21,  31,  41,  54,  71,  81,   121, 148,
                                            170, 189, 245, 307, 370, 441, 545, 654, 792, 950, 1069, 1259};
constexpr std::array<int, 25> kCombo8Counts{3,  3,  4,  6,  8,  10, 13,  15,  19,  23,  28,  33, 39,
                                            48, 57, 64, 74, 85, 98, 111, 136, 162, 190, 220, 251};
constexpr std::array<int, 18> kCombo4Counts{4,   8,   19,   35,   61,   100,  181,  293,  444,
                                            660, 938, 1466, 2287, 3361, 4760, 6715, 9693, 12736};
constexpr std::array<int, 11> kCombo5Counts{6, 12, 17, 24, 31, 51, 75, 92, 138, 192, 262};
constexpr std::array<int, 17> kCombo6Counts{4,   5,   10,  16,  24,  37,  62,   94,  136,
                                            194, 261, 368, 465, 653, 789, 1030, 1296};
constexpr std::array<int, 23> kCombo7Counts{3,   5,   8,   10,  17,  22,  32,  42,  54,  68,  86, 107,
                                            138, 169, 202, 242, 288, 340, 399, 464, 544, 627, 725};

constexpr std::string_view kSixTab = "Selection-6";
constexpr std::string_view kSevenTab = "Selection-7";

// Fields follow WheelList's order: control, tab, label name, label caption, ticket size, offset,
// file prefix and suffix, a, b, counts.
const std::array<WheelList, 9> kLists{{
    {"Combo1", kSixTab, "LabType65", "中6保5型", 6, 8, "s-", "-6-5.dat", 6, 5, kCombo1Counts},
    {"Combo9", kSixTab, "Labtype64", "中6保4型", 6, 8, "s-", "-6-4.dat", 6, 4, kCombo9Counts},
    {"Combo3", kSixTab, "Labtype55", "中5保5型", 6, 7, "s-", "-5-5.dat", 5, 5, kCombo3Counts},
    {"Combo2", kSixTab, "Labtype54", "中5保4型", 6, 8, "s-", "-5-4.dat", 5, 4, kCombo2Counts},
    {"Combo8", kSixTab, "Labtype643", "中4保3型", 6, 8, "06-", "-4-3.dat", 4, 3, kCombo8Counts},
    {"Combo4", kSevenTab, "Labtype76", "中7保6型", 7, 9, "", "-7-6.dat", 7, 6, kCombo4Counts},
    {"Combo5", kSevenTab, "LabType75", "中7保5型", 7, 12, "", "-7-5.dat", 7, 5, kCombo5Counts},
    {"Combo6", kSevenTab, "LabType765", "中6保5型", 7, 9, "7-", "-6-5.dat", 6, 5, kCombo6Counts},
    {"Combo7", kSevenTab, "LabType754", "中5保4型", 7, 10, "7-", "-5-4.dat", 5, 4, kCombo7Counts},
}};

}  // namespace

// Combo1 with wheel size 10 gives "s-" + "10" + "-6-5.dat" = "s-10-6-5.dat".
std::string WheelList::FileName(int wheelSize) const {
    return std::string(filePrefix) + std::to_string(wheelSize) + std::string(fileSuffix);
}

std::string WheelList::ItemText(int wheelSize, int ticketCount) const {
    return std::to_string(wheelSize) + "-" + std::to_string(drawnAmong) + "-" + std::to_string(guaranteed) + " = " +
           std::to_string(ticketCount);
}

// The span views the static table, so it stays valid for the life of the program.
std::span<const WheelList> WheelLists() { return kLists; }

std::optional<WheelList> FindWheelList(std::string_view controlName) {
    for (const WheelList& list : kLists) {
        if (list.controlName == controlName) return list;
    }
    return std::nullopt;
}

std::string PlainWheelListName(const WheelList& list) {
    return std::to_string(list.ticketSize) + '-' + std::to_string(list.drawnAmong) + '-' +
           std::to_string(list.guaranteed);
}

// Control names are tried first, and a plain name returns at once. Guarantee-only matches are
// counted over all nine lists: "7-6" matches Combo4 alone, but "6-5" matches Combo1 and Combo6 and
// "5-4" matches Combo2 and Combo7, so those two return nullopt.
std::optional<WheelList> FindWheelListByAnyName(std::string_view name) {
    if (auto byControl = FindWheelList(name)) return byControl;
    std::optional<WheelList> byGuarantee;
    int guaranteeMatches = 0;
    for (const WheelList& list : kLists) {
        if (PlainWheelListName(list) == name) return list;
        if (std::to_string(list.drawnAmong) + '-' + std::to_string(list.guaranteed) == name) {
            byGuarantee = list;
            ++guaranteeMatches;
        }
    }
    if (guaranteeMatches == 1) return byGuarantee;
    return std::nullopt;
}

// Items come list by list from FirstWheelSize to LastWheelSize; the nine count arrays hold
// 20+19+19+25+25+18+11+17+23 = 177 entries, which is the item total.
std::vector<WheelItem> AllWheelItems() {
    std::vector<WheelItem> items;
    for (const WheelList& list : kLists) {
        for (int wheelSize = list.FirstWheelSize(); wheelSize <= list.LastWheelSize(); ++wheelSize) {
            items.push_back({list, wheelSize});
        }
    }
    return items;
}

}  // namespace tesseron
