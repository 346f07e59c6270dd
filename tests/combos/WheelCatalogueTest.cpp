/*
 * Checks the built-in wheel catalogue. It holds nine lists in a fixed order, each with a ticket
 * size, first and last wheel sizes, drawn-among and guaranteed counts and a file naming, and 177
 * items in all with distinct file names. A list maps an item index to a wheel size. A wheel size
 * maps to its file, its advertised ticket count and its display text. Lists are found by their
 * exact control name.
 */
#include "combos/core/WheelCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace tesseron {
namespace {

TEST(WheelCatalogueTest, NineListsHold177ItemsWithTheirGuarantees) {
    struct Expected {
        const char* control;
        int ticketSize, first, last, drawnAmong, guaranteed;
        const char* sampleFile;  // the file of the first item
    };
    const Expected expected[] = {
        {"Combo1", 6, 8, 27, 6, 5, "s-8-6-5.dat"},   {"Combo9", 6, 8, 26, 6, 4, "s-8-6-4.dat"},
        {"Combo3", 6, 7, 25, 5, 5, "s-7-5-5.dat"},   {"Combo2", 6, 8, 32, 5, 4, "s-8-5-4.dat"},
        {"Combo8", 6, 8, 32, 4, 3, "06-8-4-3.dat"},  {"Combo4", 7, 9, 26, 7, 6, "9-7-6.dat"},
        {"Combo5", 7, 12, 22, 7, 5, "12-7-5.dat"},   {"Combo6", 7, 9, 25, 6, 5, "7-9-6-5.dat"},
        {"Combo7", 7, 10, 32, 5, 4, "7-10-5-4.dat"},
    };
    // The lists are compared by index, so their order matters.
    ASSERT_EQ(WheelLists().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const WheelList& list = WheelLists()[i];
        SCOPED_TRACE(list.controlName);
        EXPECT_EQ(list.controlName, expected[i].control);
        EXPECT_EQ(list.ticketSize, expected[i].ticketSize);
        EXPECT_EQ(list.FirstWheelSize(), expected[i].first);
        EXPECT_EQ(list.LastWheelSize(), expected[i].last);
        EXPECT_EQ(list.drawnAmong, expected[i].drawnAmong);
        EXPECT_EQ(list.guaranteed, expected[i].guaranteed);
        EXPECT_EQ(list.FileName(list.FirstWheelSize()), expected[i].sampleFile);
    }
    const auto items = AllWheelItems();
    // The nine first-to-last ranges hold 20 + 19 + 19 + 25 + 25 + 18 + 11 + 17 + 23 = 177 sizes,
    // so there is one item for every size in each range.
    EXPECT_EQ(items.size(), 177u);
    std::set<std::string> names;
    // Two items sharing a file would leave the set smaller than 177.
    for (const WheelItem& item : items) names.insert(item.FileName());
    EXPECT_EQ(names.size(), 177u) << "every item needs its own file";
}

TEST(WheelCatalogueTest, ItemsMapListIndexToWheelSizeFileAndText) {
    const auto combo1 = FindWheelList("Combo1");
    ASSERT_TRUE(combo1);
    EXPECT_EQ(combo1->WheelSize(2), 10);  // item 3 of Combo1
    EXPECT_EQ(combo1->FileName(10), "s-10-6-5.dat");
    EXPECT_EQ(combo1->AdvertisedCount(8), 4);
    EXPECT_EQ(combo1->AdvertisedCount(27), 5665);
    // The text is wheel size, ticket size and guarantee, then the ticket count it is given.
    EXPECT_EQ(combo1->ItemText(8, 4), "8-6-5 = 4");

    const auto combo4 = FindWheelList("Combo4");
    ASSERT_TRUE(combo4);
    EXPECT_EQ(combo4->FileName(combo4->WheelSize(0)), "9-7-6.dat");
    EXPECT_EQ(combo4->ItemText(26, 12001), "26-7-6 = 12001");

    EXPECT_FALSE(FindWheelList("Combo10"));
    // Lookup is case-sensitive.
    EXPECT_FALSE(FindWheelList("combo1"));
}

}  // namespace
}  // namespace tesseron
