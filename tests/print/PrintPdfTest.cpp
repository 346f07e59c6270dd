// The print command end to end: the PDF it writes is read back with poppler's pdftotext and
// pdfinfo, so the test sees what a reader of the file sees.

#include "cli/Commands.h"
#include "print/core/PrintTickets.h"
#include "print/paint/PrintPainting.h"
#include "print/paint/SheetPainting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

namespace tesseron::cli {
namespace {

// Gives each test its own folder with an inc subfolder, runs the print command inside it, and
// reads the resulting PDFs back through external commands.
class PrintPdfTest : public testing::Test {
protected:
    void SetUp() override {
        // Named for the process too: other builds of the program run the same tests at the same time.
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("tesseron-print-") + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing first means files left by an interrupted earlier run of the same test cannot
        // leak into this one.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "inc");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // RunCli uses the fixture folder as its working folder and the headless PDF writer. Standard
    // output is discarded, and the error text is handed back only when err is given. The tests
    // expect status 0 for success and 2 for every refusal.
    int Run(std::vector<std::string> arguments, std::string* err = nullptr) {
        std::ostringstream out, errors;
        const int status = RunCli(arguments, folder_, out, errors, {}, HeadlessPrintPdfWriter());
        if (err != nullptr) *err = errors.str();
        return status;
    }

    std::filesystem::path WriteText(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        // Binary mode writes "\r\n" line ends unchanged, so CRLF input really reaches the parser.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Returns everything the command printed. If popen fails the result is empty, so the find
    // checks in the tests fail rather than crash.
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

// Pads 1 to 9 with a leading zero (7 gives "07"), matching how ticket numbers are printed.
std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

TEST_F(PrintPdfTest, listPdfHoldsEveryTicketAsText) {
    // 120 tickets of game 18 (6 of 49) as the combination list writes them: three pages.
    std::mt19937 random(7);
    std::string file;
    std::vector<std::string> expected;
    // Shuffling 1..49 and sorting the first six gives six distinct numbers in rising order. The
    // fixed seed makes the same 120 tickets on every run.
    for (int ticket = 1; ticket <= 120; ++ticket) {
        std::vector<int> pool(49);
        for (int i = 0; i < 49; ++i) pool[i] = i + 1;
        std::shuffle(pool.begin(), pool.end(), random);
        std::sort(pool.begin(), pool.begin() + 6);
        // Input lines carry their own "(n)" and CRLF ends. The expected text is the line without
        // its line end.
        std::string line = "(" + std::to_string(ticket) + ")";
        for (int i = 0; i < 6; ++i) line += " " + TwoDigits(pool[i]);
        file += line + "\r\n";
        expected.push_back(line);
    }
    const auto tickets = WriteText("tickets.txt", file);
    const auto pdf = folder_ / "list.pdf";
    std::string err;
    ASSERT_EQ(Run({"print", "--game", "18", "--tickets", tickets.string(), "--out", pdf.string()}, &err), 0) << err;
    // -layout keeps each printed line together, so a whole ticket line can be found as one string.
    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    for (const std::string& line : expected) EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find("page 1 of 3"), std::string::npos);
    EXPECT_NE(text.find("page 3 of 3"), std::string::npos);
    // pdfinfo pads the value after "Pages:", so the spaces in the searched text must match its
    // output exactly.
    EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("Pages:           3"), std::string::npos);
}

TEST_F(PrintPdfTest, slipsPdfHasAPanelPerTicket) {
    std::string file;
    // 25 tickets that differ only in the last number (6 to 30) and have no "(n)" prefix. The
    // printed slips still show "(1)" through "(25)".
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
        // The same refusal with --slips aimed at kept.pdf must leave its old content in place.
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

TEST_F(PrintPdfTest, tablePdfHoldsEveryRowWithTheHeadingsOnEveryPage) {
    // A long statistics table: 260 drawings, 50 rows a page under the repeated headings.
    PrintTable table;
    table.title = "Drawing Analysis - Lotto 6/49";
    table.date = "2026-12-13";
    table.headings = {"Issue", "Drawn numbers", "Sum", "Odd"};
    for (int row = 1; row <= 260; ++row) {
        table.rows.push_back({"2026" + std::to_string(1000 + row), "03 11 " + TwoDigits(row % 49 + 1) + " 40",
                              "s" + std::to_string(100 + row), std::to_string(row % 7)});
    }
    // This test paints directly through WritePdfPages and PaintTable rather than the command, and
    // EnsureHeadlessGuiApplication is called before any painting.
    EnsureHeadlessGuiApplication();
    const auto pdf = folder_ / "table.pdf";
    ASSERT_TRUE(WritePdfPages(pdf, table.title, [&](QPagedPaintDevice& device) { return PaintTable(device, table); }));
    // 260 rows at 50 a page give six pages: five full, and 10 rows on the last.
    const TableLayout layout = ComputeTableLayout(table, PaperArea{});
    ASSERT_EQ(layout.rowsPerPage, 50);
    ASSERT_EQ(layout.pages, 6);
    EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("Pages:           6"), std::string::npos);
    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    // pdftotext ends each page with a form feed.
    std::vector<std::string> pageTexts;
    // Splits at each form feed; any text after the last one is dropped, so pageTexts holds only
    // whole pages.
    for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
        pageTexts.push_back(text.substr(start, end - start));
    }
    ASSERT_EQ(pageTexts.size(), 6u);
    for (std::size_t page = 0; page < pageTexts.size(); ++page) {
        SCOPED_TRACE(page);
        for (const std::string& heading : table.headings) EXPECT_NE(pageTexts[page].find(heading), std::string::npos);
        EXPECT_NE(pageTexts[page].find(table.title), std::string::npos);
        EXPECT_NE(pageTexts[page].find("page " + std::to_string(page + 1) + " of 6"), std::string::npos);
    }
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        // Each row on the page the layout puts it on, its cells in order on one line.
        const std::string& page = pageTexts[row / static_cast<std::size_t>(layout.rowsPerPage)];
        const auto& cells = table.rows[row];
        const std::size_t issue = page.find(cells[0]);
        ASSERT_NE(issue, std::string::npos) << cells[0];
        const std::string line = page.substr(issue, page.find('\n', issue) - issue);
        std::size_t at = 0;
        for (const std::string& cell : cells) {
            at = line.find(cell, at);
            EXPECT_NE(at, std::string::npos) << cells[0] << ": " << cell << " in " << line;
        }
    }
}

TEST_F(PrintPdfTest, cancelledPdfKeepsTheOldFileAndLeavesNothingNew) {
    LotteryGame game;
    game.cpname = "Lotto 6/49";
    game.from = 49;
    game.match = 6;
    std::vector<std::string> lines(2000, "01 02 03 04 05 06");
    PrintDocument document;
    document.tickets = *PrintTicketsFromLines(lines, game);
    document.gameName = game.cpname;
    EnsureHeadlessGuiApplication();
    const auto existing = WriteText("kept.pdf", "old content");
    const auto fresh = folder_ / "fresh.pdf";
    // Cancelling is tried on an existing target and on a new one.
    for (const auto& target : {existing, fresh}) {
        std::atomic<bool> cancel{false};
        std::int64_t painted = 0;
        // Cancel pressed while the fourth of 40 pages is painted.
        const auto written = WritePrintPdf(document, target, &cancel, [&](std::int64_t done, std::int64_t) {
            painted = done;
            if (done == 3) cancel = true;
        });
        EXPECT_FALSE(written);
        // painted stays at 3: no progress is reported after the cancel.
        EXPECT_EQ(painted, 3);
    }
    std::ifstream kept(existing);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "old content");
    EXPECT_FALSE(std::filesystem::exists(fresh));
    // No temporary file is left beside them.
    std::size_t files = 0;
    // Only inc/ and kept.pdf may remain, so a temporary file left by either attempt raises the
    // count.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++files;
    EXPECT_EQ(files, 2u);  // inc/ and kept.pdf
}

}  // namespace
}  // namespace tesseron::cli
