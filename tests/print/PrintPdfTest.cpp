// The print command end to end: the PDF it writes is read back with poppler's pdftotext and
// pdfinfo, so the test sees what a reader of the file sees.

#include "cli/Commands.h"
#include "print/paint/PrintPainting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace tesseron::cli {
namespace {

class PrintPdfTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("tesseron-print-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "inc");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    int Run(std::vector<std::string> arguments, std::string* err = nullptr) {
        std::ostringstream out, errors;
        const int status = RunCli(arguments, folder_, out, errors, {}, HeadlessPrintPdfWriter());
        if (err != nullptr) *err = errors.str();
        return status;
    }

    std::filesystem::path WriteText(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string Output(const std::string& command) {
        std::string text;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return text;
        char buffer[4096];
        std::size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
        pclose(pipe);
        return text;
    }

    std::filesystem::path folder_;
};

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

TEST_F(PrintPdfTest, listPdfHoldsEveryTicketAsText) {
    // 120 tickets of game 18 (6 of 49) as the combination list writes them: three pages.
    std::mt19937 random(7);
    std::string file;
    std::vector<std::string> expected;
    for (int ticket = 1; ticket <= 120; ++ticket) {
        std::vector<int> pool(49);
        for (int i = 0; i < 49; ++i) pool[i] = i + 1;
        std::shuffle(pool.begin(), pool.end(), random);
        std::sort(pool.begin(), pool.begin() + 6);
        std::string line = "(" + std::to_string(ticket) + ")";
        for (int i = 0; i < 6; ++i) line += " " + TwoDigits(pool[i]);
        file += line + "\r\n";
        expected.push_back(line);
    }
    const auto tickets = WriteText("tickets.txt", file);
    const auto pdf = folder_ / "list.pdf";
    std::string err;
    ASSERT_EQ(Run({"print", "--game", "18", "--tickets", tickets.string(), "--out", pdf.string()}, &err), 0) << err;
    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    for (const std::string& line : expected) EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find("page 1 of 3"), std::string::npos);
    EXPECT_NE(text.find("page 3 of 3"), std::string::npos);
    EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("Pages:           3"), std::string::npos);
}

TEST_F(PrintPdfTest, slipsPdfHasAPanelPerTicket) {
    std::string file;
    for (int ticket = 0; ticket < 25; ++ticket) file += "01 02 03 04 05 " + std::to_string(6 + ticket) + "\n";
    const auto tickets = WriteText("tickets.txt", file);
    const auto pdf = folder_ / "slips.pdf";
    std::string err;
    ASSERT_EQ(Run({"print", "--game", "18", "--tickets", tickets.string(), "--slips", "--out", pdf.string()}, &err), 0)
        << err;
    // Three panels across, seven slips down an A4 page: 21 tickets a page.
    EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("Pages:           2"), std::string::npos);
    const std::string text = Output("pdftotext '" + pdf.string() + "' -");
    EXPECT_NE(text.find("(1)"), std::string::npos);
    EXPECT_NE(text.find("(25)"), std::string::npos);
}

TEST_F(PrintPdfTest, refusedTicketsWriteNothing) {
    const auto existing = WriteText("kept.pdf", "old content");
    const struct {
        std::string text;
        std::string said;
    } cases[] = {
        {"01 02 03 04 05 06\n01 02 03 04 05\n", "line 2"},
        {"01 02 03 04 05 06\n\n01 02 03 04 05 50\n", "line 3"},
        {"01 02 03 04 05 06 07\n", "line 1"},
    };
    for (const auto& c : cases) {
        const auto tickets = WriteText("bad.txt", c.text);
        const auto fresh = folder_ / "fresh.pdf";
        std::string err;
        EXPECT_EQ(Run({"print", "--game", "18", "--tickets", tickets.string(), "--out", fresh.string()}, &err), 2);
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(fresh));
        EXPECT_EQ(Run({"print", "--game", "18", "--tickets", tickets.string(), "--slips", "--out", existing.string()}),
                  2);
        std::ifstream kept(existing);
        std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content, "old content");
    }
    // Usage errors and a missing file are refused the same way.
    EXPECT_EQ(Run({"print", "--game", "18", "--out", (folder_ / "x.pdf").string()}), 2);
    EXPECT_EQ(Run({"print", "--game", "18", "--tickets", (folder_ / "none.txt").string(), "--out",
                   (folder_ / "x.pdf").string()}),
              2);
    EXPECT_EQ(Run({"print", "--game", "999999", "--tickets", existing.string(), "--out", (folder_ / "x.pdf").string()}),
              2);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "x.pdf"));
}

}  // namespace
}  // namespace tesseron::cli
