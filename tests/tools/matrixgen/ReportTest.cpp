// The report reads the kept designs themselves: a file that fails the exact check is no
// design, whatever the results table says.

#include "Pipeline.h"
#include "Report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace tesseron::matrixgen {
namespace {

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("matrixgen-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(root_ / "designs");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void WriteDesign(const DesignParameters& parameters, const Design& design) {
        std::ofstream out(root_ / "designs" / (parameters.Name() + ".txt"));
        for (const Block& block : design) {
            for (int point : block) out << point + 1 << ' ';
            out << '\n';
        }
    }
    std::filesystem::path root_;
};

// Every `size`-subset of 0..n-1 that leaves out exactly the points of one of `gaps`.
Design Complements(int n, const std::vector<std::vector<int>>& gaps) {
    Design design;
    for (const auto& gap : gaps) {
        Block block;
        for (int x = 0; x < n; ++x) {
            if (std::find(gap.begin(), gap.end(), x) == gap.end()) block.push_back(x);
        }
        design.push_back(block);
    }
    return design;
}

TEST_F(ReportTest, CountsOnlyVerifiedDesignsAtOrBelowTheirCount) {
    // 8 numbers of the 6-5 list (advertised 4): the complements of a perfect matching, since a
    // drawn 6-subset misses a point of some pair. 7 numbers of the 5-5 list (advertised 6):
    // all seven 6-subsets, one above. 9 of the 6-5 list: a file with a point out of range.
    WriteDesign({8, 6, 6, 5}, Complements(8, {{0, 1}, {2, 3}, {4, 5}, {6, 7}}));
    WriteDesign({7, 6, 5, 5}, Complements(7, {{0}, {1}, {2}, {3}, {4}, {5}, {6}}));
    WriteDesign({9, 6, 6, 5}, {{0, 1, 2, 3, 4, 9}});
    {
        std::ofstream table(root_ / "results.tsv");
        table << "list\tn\tfile\tadvertised\tours\tseconds\tseed\tmethod\n"
              << "Combo1\t8\ts-8-6-5.dat\t4\t4\t12.6\t1\tadd-point\n"
              << "Combo1\t9\ts-9-6-5.dat\t7\t1\t3.0\t1\tforged\n";
    }
    DesignStore store(root_ / "designs");
    const ResultsTable results(root_ / "results.tsv");
    const auto lines = BuildReport(store, results);
    ASSERT_EQ(lines.size(), AllWheelItems().size());
    std::map<std::string, ReportLine> byFile;
    for (const ReportLine& line : lines) byFile[line.file] = line;
    EXPECT_EQ(byFile["s-8-6-5.dat"].ours, 4);
    EXPECT_TRUE(byFile["s-8-6-5.dat"].AtOrBelow());
    EXPECT_DOUBLE_EQ(byFile["s-8-6-5.dat"].seconds, 12.6);
    EXPECT_EQ(byFile["s-7-5-5.dat"].ours, 7);
    EXPECT_FALSE(byFile["s-7-5-5.dat"].AtOrBelow());
    EXPECT_FALSE(byFile["s-9-6-5.dat"].ours);  // the table's 1 ticket is not believed
    EXPECT_FALSE(byFile["s-9-6-5.dat"].AtOrBelow());

    std::ostringstream every, above;
    PrintReport(lines, false, every);
    PrintReport(lines, true, above);
    EXPECT_NE(every.str().find("| Combo1 | 8 | s-8-6-5.dat | 4 | 4 | +0 (+0.0 %) | 13 | add-point |"),
              std::string::npos)
        << every.str();
    EXPECT_NE(every.str().find("| Combo3 | 7 | s-7-5-5.dat | 6 | 7 | +1 (+16.7 %) | 0 | - |"), std::string::npos);
    EXPECT_NE(every.str().find("| Combo1 | 9 | s-9-6-5.dat | 7 | - | - | 3 | forged |"), std::string::npos);
    EXPECT_EQ(above.str().find("s-8-6-5.dat"), std::string::npos);
    EXPECT_NE(above.str().find("s-7-5-5.dat"), std::string::npos);
    for (const std::string& text : {every.str(), above.str()}) {
        EXPECT_NE(text.find("1 of 177 items at or below the advertised count, 0 strictly below"), std::string::npos);
    }
}

}  // namespace
}  // namespace tesseron::matrixgen
