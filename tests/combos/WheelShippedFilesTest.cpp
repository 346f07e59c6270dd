// Every WheelTable file the program ships, checked exactly: it exists, reads without error,
// holds tickets of T distinct positions within 1..n, and keeps its list's promise for every
// a-subset of the n positions.

#include "combos/core/WheelCatalogue.h"
#include "combos/core/WheelCoverage.h"
#include "combos/core/WheelTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <ostream>
#include <set>

namespace tesseron {

// Test names and failures show the item, not its bytes.
void PrintTo(const WheelItem& item, std::ostream* stream) {
    *stream << item.list.controlName << " n=" << item.wheelSize << " (" << item.FileName() << ")";
}

namespace {

std::filesystem::path ResourceFolder() {
    const char* folder = std::getenv("TESSERON_RESOURCES");
    return folder ? std::filesystem::path(folder) : std::filesystem::path("resources");
}

class WheelShippedFileTest : public testing::TestWithParam<WheelItem> {};

TEST_P(WheelShippedFileTest, KeepsItsGuaranteeExactly) {
    const WheelItem& item = GetParam();
    const int n = item.wheelSize;
    const int ticketSize = item.list.ticketSize;
    const auto file = ResourceFolder() / "inc" / item.FileName();

    auto tickets = ReadWheelTable(file, ticketSize, n);
    ASSERT_TRUE(tickets) << tickets.error().message;
    auto count = CountWheelTableTickets(file);
    ASSERT_TRUE(count);
    EXPECT_EQ(static_cast<std::size_t>(*count), tickets->size()) << "the item text must tell the wheel's size";
    EXPECT_GT(*count, 0);

    for (const auto& ticket : *tickets) {
        ASSERT_EQ(static_cast<int>(ticket.size()), ticketSize);
        EXPECT_EQ(std::set<int>(ticket.begin(), ticket.end()).size(), ticket.size());
        for (int position : ticket) {
            EXPECT_GE(position, 1);
            EXPECT_LE(position, n);
        }
    }
    std::vector<int> positions(static_cast<std::size_t>(n));
    std::iota(positions.begin(), positions.end(), 1);
    auto report = CheckWheelCoverage(positions, *tickets, item.list.drawnAmong, item.list.guaranteed, 3);
    ASSERT_TRUE(report) << report.error().message;
    EXPECT_EQ(report->holeCount, 0u) << item.list.ItemText(n, *count) << " has holes";
}

INSTANTIATE_TEST_SUITE_P(AllItems, WheelShippedFileTest, testing::ValuesIn(AllWheelItems()),
                         [](const testing::TestParamInfo<WheelItem>& parameter) {
                             return std::string(parameter.param.list.controlName) + "_n" +
                                    std::to_string(parameter.param.wheelSize);
                         });

}  // namespace
}  // namespace tesseron
