/*
 * Checks how the statistics count text becomes limits and how it is kept. ExportLimit reads the
 * leading digits and gives 0 when there are none or the text starts with a minus; StatisticsLimit
 * turns that 0 into 30. The text is saved as one line of a file in a folder and loaded back.
 */
#include "analysis/core/StatisticsCount.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tesseron {
namespace {

TEST(StatisticsCountTest, ReadsAsItsLeadingNumberWithZeroMeaningThirty) {
    const struct {
        const char* text;
        long exportLimit;
        long statisticsLimit;
    } cases[] = {{"36", 36, 36},          {"", 0, 30},  {"0", 0, 30}, {"abc", 0, 30}, {"12x", 12, 12},
                 {"99999", 99999, 99999}, {"-5", 0, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(ExportLimit(c.text), c.exportLimit) << c.text;
        EXPECT_EQ(StatisticsLimit(c.text), c.statisticsLimit) << c.text;
    }
}

TEST(StatisticsCountTest, KeptAsOneLineOfQishuInc) {
    testing::TemporaryFolder folder;
    EXPECT_EQ(LoadStatCount(folder.Path()), "");
    ASSERT_TRUE(SaveStatCount(folder.Path(), "36"));
    EXPECT_EQ(LoadStatCount(folder.Path()), "36");
    // Saving empty text still leaves the file in place, as the exists check shows.
    ASSERT_TRUE(SaveStatCount(folder.Path(), ""));
    EXPECT_EQ(LoadStatCount(folder.Path()), "");
    EXPECT_TRUE(std::filesystem::exists(StatisticsCountPath(folder.Path())));
    // Written directly into the file, the CR ends the first line, so only "120" is loaded.
    std::ofstream(StatisticsCountPath(folder.Path()), std::ios::binary) << "120\rsecond";
    EXPECT_EQ(LoadStatCount(folder.Path()), "120");
}

}  // namespace
}  // namespace tesseron
