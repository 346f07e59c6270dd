/*
 * Tests the hotcold, smartpick, media and check commands against game 18, and checks that the
 * check command's texts match the English section of the language table. Most tests call the
 * fixture's Run and compare status, standard output and error text with fixed strings. The hotcold
 * expectation is instead rebuilt from the database with ReadDrawings and ClassifyHotCold. Two
 * check tests call RunCli with their own streams: one gives it an output buffer that shortens the
 * ticket file as soon as output starts, the other feeds a line with more hits than 16 bits can
 * hold.
 */
#include "CliFixture.h"
#include "app/core/LanguageTable.h"
#include "common/NumberText.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "smart/core/HotCold.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <streambuf>

namespace tesseron::cli {
namespace {

class SmartCommandsTest : public CliFixture {};

TEST_F(SmartCommandsTest, HotColdPrintsTheThreeGroupsOfTheNewestTwentyDrawings) {
    const CliRun run = Run({"hotcold", "--game", "18"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto database = OpenDrawDatabase(folder_);
    const auto drawings = *ReadDrawings(*database, 18);
    // More than twenty drawings must exist, so the comparison is not made on a short history.
    ASSERT_GT(drawings.size(), 20u);
    const HotColdGroups groups = ClassifyHotCold(HotColdWindow(drawings), 49, 6);
    std::string expected;
    // Lines come in the order hot, cold, warm, each as the name, a tab, then the numbers, for
    // example "hot\t03 17 29".
    for (const auto& [name, numbers] : {std::pair{"hot", groups.hot}, {"cold", groups.cold}, {"warm", groups.warm}}) {
        expected += std::string(name) + "\t";
        // The space goes before every number except the first, so no line ends in a space.
        for (std::size_t i = 0; i < numbers.size(); ++i) expected += (i ? " " : "") + TwoDigit(numbers[i]);
        expected += "\n";
    }
    EXPECT_EQ(run.out, expected);
    // Eight or more hot numbers keeps the comparison from passing on groups that are all empty.
    EXPECT_GE(groups.hot.size(), 8u);
}

TEST_F(SmartCommandsTest, SmartPickPrintsTheResultList) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    // The last case gives an all-zero base and issue "0972", and the list shrinks to two numbers.
    const Case cases[] = {
        {{"--base", "1 2 3 4 5 6"}, "1 2 3 4 5 6 7 8 9 11 12 14 15 16 18 19 22 23 24 28 29 33 34 35 39 40 45 46 47\n"},
        {{"--base", "3 11 17 25 33 41"}, "2 3 6 8 9 10 11 12 13 14 16 18 22 24 25 30 32 33 38 47 48\n"},
        {{"--base", "0 0 0 0 0 0", "--issue", "0972"}, "0 47\n"},
    };
    for (const Case& c : cases) {
        // Every case runs on game 18, so only the options listed in the case differ.
        std::vector<std::string> arguments{"smartpick", "--game", "18"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(SmartCommandsTest, MediaWritesTheKeptCombinations) {
    const auto predictions = WriteText("p.txt", "(1) 01 02 03 04 05 06\r\n");
    // Ten numbers give C(10,6) = 210 combinations. Only 01..06 shares all six numbers with the
    // prediction, so a range of 1 to 5 removes that one and keeps 209, numbered (1) to (209) in
    // ascending order.
    CliRun run = Run({"media", "--game", "18", "--predictions", predictions.string(), "--numbers",
                      "10,9,8,7,6,5,4,3,2,1", "--low", "1", "--high", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("(1) 01 02 03 04 05 07\r\n"));
    EXPECT_TRUE(run.out.ends_with("(209) 05 06 07 08 09 10\r\n"));
    EXPECT_EQ(run.err, "removed 1, kept 209\n");

    // The extracted numbers by default; a ticket file instead of combining; --out.
    run = Run({"media", "--game", "18", "--predictions", predictions.string(), "--low", "6", "--high", "6"});
    EXPECT_EQ(run.out, "(1) 01 02 03 04 05 06\r\n");
    // Ticket 1 shares three numbers with the prediction and ticket 2 shares four. With a range of
    // 4 to 4 only ticket 2 is kept; it is written as (1) and its +07 is dropped.
    const auto tickets = WriteText("t.txt", "(1) 01 02 03 40 41 42\r\n(2) 01 02 03 04 41 42+07\r\n");
    const auto out = folder_ / "out.txt";
    run = Run({"media", "--game", "18", "--predictions", predictions.string(), "--tickets", tickets.string(), "--low",
               "4", "--high", "4", "--out", out.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The file is read in binary mode, so the \r\n endings are compared exactly as written.
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "(1) 01 02 03 04 41 42\r\n");
    EXPECT_EQ(run.err, "removed 1, kept 1\n");
}

TEST_F(SmartCommandsTest, CheckPrintsResultLinesAndSummary) {
    // Both tickets match 03, 11, 25 and 41 of the draw. The second ticket's +17 adds nothing even
    // though 17 is drawn, so both lines say 4.
    const auto tickets = WriteText("t.txt", "(1) 03 11 20 25 40 41\r\n03 11 20 25 40 41+17\r\n");
    CliRun run = Run({"check", "--game", "18", "--draw", "3 11 17 25 33 41", tickets.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "(1) 03 11 20 25 40 41   Matched 4 numbers\r\n"
              "03 11 20 25 40 41+17   Matched 4 numbers\r\n"
              "Winning numbers:3 11 17 25 33 41 \r\n"
              "\r\n6 numbers matched: 0 combinations\r\n5 numbers matched: 0 combinations\r\n"
              "4 numbers matched: 2 combinations\r\n"
              "\r\n3 numbers matched: 0 combinations\r\n2 numbers matched: 0 combinations\r\n"
              "1 number matched: 0 combinations\r\nNo number matched: 0 combinations\r\n");

    auto database = OpenDrawDatabase(folder_);
    // The test takes front() of ReadDrawings as the newest drawing. --newest and --issue with that
    // drawing's label must give the same output.
    const DrawRecord newest = ReadDrawings(*database, 18)->front();
    const CliRun byNewest = Run({"check", "--game", "18", "--newest", tickets.string()});
    const CliRun byIssue = Run({"check", "--game", "18", "--issue", newest.lotissue, tickets.string()});
    EXPECT_EQ(byNewest.status, 0) << byNewest.err;
    EXPECT_EQ(byNewest.out, byIssue.out);
}

// Output that shortens the ticket file when the first result line reaches it, as another
// program might while the check runs.
class ShorteningOutput final : public std::streambuf {
public:
    // file is the ticket file to cut, and size is the length it is cut to.
    ShorteningOutput(std::filesystem::path file, std::uintmax_t size) : file_(std::move(file)), size_(size) {}
    // Everything the command printed, used later to check what reached standard output.
    std::string text;

protected:
    // Takes single characters. The end-of-file marker is not stored, and not_eof tells the stream
    // the write succeeded.
    int_type overflow(int_type character) override {
        if (character != traits_type::eof()) Take(static_cast<char>(character));
        return traits_type::not_eof(character);
    }
    // Passes each byte through Take and reports all count bytes as written, so the stream never
    // sees a short write.
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        for (std::streamsize i = 0; i < count; ++i) Take(bytes[i]);
        return count;
    }

private:
    void Take(char character) {
        // The file is cut only on the first byte, because after that text is never empty.
        if (text.empty()) std::filesystem::resize_file(file_, size_);
        text += character;
    }
    std::filesystem::path file_;
    std::uintmax_t size_;
};

// A file shortened during the check is a failure: no lines of zero bytes, no summary, status 2.
TEST_F(SmartCommandsTest, CheckOfAFileShortenedWhileItRunsFails) {
    std::string text;
    // Every line is at least 23 bytes, so 100000 lines make over two megabytes. Cutting to 1000
    // bytes happens long before the check could finish.
    for (int line = 1; line <= 100000; ++line) text += "(" + std::to_string(line) + ") 03 11 20 25 40 41\r\n";
    const auto tickets = WriteText("t.txt", text);
    ShorteningOutput buffer(tickets, 1000);
    std::ostream out(&buffer);
    std::ostringstream err;
    const int status =
        RunCli({"check", "--game", "18", "--draw", "3 11 17 25 33 41", tickets.string()}, folder_, out, err);
    // Flushing makes sure any buffered bytes reach Take before buffer.text is examined.
    out.flush();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.str().find("shortened"), std::string::npos) << err.str();
    // Some result lines were printed before the cut was noticed, so the failure happens partway
    // through the file.
    EXPECT_FALSE(buffer.text.empty());
    EXPECT_EQ(buffer.text.find('\0'), std::string::npos);
    EXPECT_EQ(buffer.text.find("Winning numbers"), std::string::npos);
}

// A hit count is not cut to 16 bits.
TEST_F(SmartCommandsTest, CheckCountsHitsPast65535) {
    std::string line = "(1)";
    // 70000 tokens of 03, each a hit because 3 is drawn. A 16-bit count would wrap to 70000 −
    // 65536 = 4464.
    for (int i = 0; i < 70000; ++i) line += " 03";
    const auto tickets = WriteText("t.txt", line + "\r\n");
    const CliRun run = Run({"check", "--game", "18", "--draw", "3 11 17 25 33 41", tickets.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("   Matched 70000 numbers\r\nWinning numbers:"), std::string::npos);
    EXPECT_NE(run.out.find("No number matched: 0 combinations"), std::string::npos);
}

TEST_F(SmartCommandsTest, BadInputIsRefusedWithStatusTwo) {
    const auto predictions = WriteText("p.txt", "01 02 03 04 05 06\r\n");
    const auto tickets = WriteText("t.txt", "01 02 03 04 05 06\r\n");
    // Each case holds one fault: an unknown or missing game, a base of five numbers, 50 outside
    // the pool, missing predictions or tickets files, 77 outside the pool, a non-numeric --low, 99
    // in the draw, an unknown issue, a check with no draw given, and both --newest and --draw.
    const std::vector<std::vector<std::string>> cases{
        {"hotcold", "--game", "999"},
        {"hotcold"},
        {"smartpick", "--game", "18", "--base", "1 2 3 4 5"},
        {"smartpick", "--game", "18", "--base", "1 2 3 4 5 50"},
        {"media", "--game", "18", "--predictions", (folder_ / "missing.txt").string(), "--low", "1", "--high", "5"},
        {"media", "--game", "18", "--predictions", predictions.string(), "--numbers", "1,2,3,4,5,77", "--low", "1",
         "--high", "5"},
        {"media", "--game", "18", "--predictions", predictions.string(), "--tickets", (folder_ / "none.txt").string(),
         "--low", "1", "--high", "5"},
        {"media", "--game", "18", "--predictions", predictions.string(), "--low", "x", "--high", "5"},
        {"check", "--game", "18", "--draw", "1 2 3 4 5 99", tickets.string()},
        {"check", "--game", "18", "--issue", "no-such-label", tickets.string()},
        {"check", "--game", "18", "--newest", (folder_ / "none.txt").string()},
        {"check", "--game", "18", tickets.string()},
        {"check", "--game", "18", "--newest", "--draw", "1 2 3", tickets.string()},
    };
    // Every case must fail with status 2, give a reason, and print nothing to standard output, so
    // no partial result leaks out.
    for (const auto& arguments : cases) {
        std::vector<std::string> all = arguments;
        const CliRun run = Run(all);
        std::string joined;
        // The joined arguments label a failure, showing which case broke.
        for (const auto& argument : arguments) joined += argument + " ";
        EXPECT_EQ(run.status, 2) << joined;
        EXPECT_FALSE(run.err.empty()) << joined;
        EXPECT_TRUE(run.out.empty()) << joined;
    }
}

TEST(CheckCommandTextsTest, EqualTheEnglishSectionOfTheLanguageTable) {
    // The table's folder comes from the TESSERON_RESOURCES environment variable. Without it the
    // test stops at the assertion.
    const char* resources = std::getenv("TESSERON_RESOURCES");
    ASSERT_NE(resources, nullptr);
    const LanguageTable table = LanguageTable::Load(resources);
    ASSERT_TRUE(table.Exists());
    // Every key and text from CheckCommandTexts must equal the English entry for that key.
    for (const auto& [key, text] : CheckCommandTexts()) EXPECT_EQ(table.LookupText("English", key), text) << key;
}

}  // namespace
}  // namespace tesseron::cli
