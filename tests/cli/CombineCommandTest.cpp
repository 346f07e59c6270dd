/*
 * Tests the combine and autoscheme commands. combine writes every ticket-sized combination of the
 * given numbers as numbered lines and keeps only those that pass a scheme file, with the removed
 * and kept counts on the error stream. The main check compares combine's output with
 * oracle::ReferenceFilter run over the same rows, scheme, reference drawing and history.
 * autoscheme derives a scheme from a game's fifteen newest drawings. The fixture reads drawings
 * from the folder's database and writes schemes through SchemeFileText.
 */
#include "CliFixture.h"
#include "ReferenceFilter.h"
#include "combos/core/RawCombinations.h"
#include "combos/core/TicketLine.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawRecord.h"
#include "data/core/GameCatalogue.h"
#include "filter/core/DrawingPositions.h"
#include "filter/core/FilterConditions.h"
#include "filter/core/FilterScheme.h"

#include <cmath>

namespace tesseron::cli {
namespace {

constexpr std::int32_t kLotto649 = 18;  // 6 of 49, one bonus number, a shipped history
constexpr std::int32_t kLottoMax = 2;   // 7 of 50

class CombineCommandTest : public CliFixture {
protected:
    std::vector<DrawRecord> Drawings(std::int32_t game) {
        auto database = OpenDrawDatabase(folder_);
        return *ReadDrawings(*database, game);
    }

    std::filesystem::path Scheme(const std::string& name, const FilterSettings& settings) {
        return WriteText(name, SchemeFileText(settings));
    }
};

// Builds a scheme with one condition checked. A condition whose lowerBox is below 0 takes only the
// upper bound.
FilterSettings Only(int condition, const std::string& lower, const std::string& upper) {
    FilterSettings settings;
    settings.checks[static_cast<std::size_t>(condition)] = kChecked;
    const FilterCondition& info = FilterConditions()[static_cast<std::size_t>(condition)];
    if (info.lowerBox >= 0) settings.bounds[static_cast<std::size_t>(info.lowerBox)] = lower;
    settings.bounds[static_cast<std::size_t>(info.upperBox)] = upper;
    return settings;
}

TEST_F(CombineCommandTest, WithoutASchemeWritesEveryCombinationInOrder) {
    // 8 picks in a 6-number game give C(8,6) = 28 lines. The picks come out sorted, and commas and
    // spaces both separate them.
    const CliRun run = Run({"combine", "--game", "18", "--numbers", "8,3 11 20 31 40 44 49", "--bonus", "07"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("(1) 03 08 11 20 31 40+07\r\n(2) 03 08 11 20 31 44+07\r\n"));
    EXPECT_TRUE(run.out.ends_with("(28) 11 20 31 40 44 49+07\r\n"));
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 28);
    EXPECT_EQ(run.err, "removed 0, kept 28\n");

    // A game without bonus numbers has no "+"; an empty bonus box leaves the "+" alone.
    EXPECT_EQ(Run({"combine", "--game", "24", "--numbers", "1 2 3 4 5 6"}).out, "(1) 01 02 03 04 05 06\r\n");
    EXPECT_EQ(Run({"combine", "--game", "18", "--numbers", "1 2 3 4 5 6"}).out, "(1) 01 02 03 04 05 06+\r\n");
}

TEST_F(CombineCommandTest, FiltersAsTheStageByStageOracleDoes) {
    // The automatic scheme of the shipped history, over 16 picks.
    const auto scheme = folder_ / "auto.jzy";
    ASSERT_EQ(Run({"autoscheme", "--game", "18", "--out", scheme.string()}).status, 0);
    FilterSettings settings;
    ASSERT_TRUE(LoadSchemeFile(scheme, settings));
    // 16 picks give C(16,6) = 8008 rows, the range visited below.
    const std::vector<std::int16_t> picks{2, 5, 9, 13, 17, 21, 24, 27, 30, 33, 36, 39, 42, 45, 47, 49};

    std::string numbers;
    for (std::int16_t pick : picks) numbers += std::to_string(pick) + " ";
    const CliRun run = Run({"combine", "--game", "18", "--numbers", numbers, "--scheme", scheme.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<DrawRecord> drawings = Drawings(kLotto649);
    FilterInput input;
    // Pool size and ticket size of game 18. The reference is the newest drawing, which is what
    // combine uses without --reference.
    input.from = 49;
    input.match = 6;
    input.settings = settings;
    input.reference = DrawingPositions(drawings.front(), 6);
    input.history = DrawingPositions(drawings, 6);
    const auto rows = [&] {
        std::vector<TicketNumbers> all;
        // Visiting 0..8008 yields every row in the order combine numbers them.
        RawCombinations::FullCombination(picks, 6).VisitRange(0, 8008, [&](std::int64_t, const TicketNumbers& row) {
            all.push_back(row);
        });
        return all;
    }();
    const auto expected = oracle::ReferenceFilter(rows, input);
    // The kept count must lie strictly between the extremes, so the comparison actually exercises
    // the filter.
    ASSERT_GT(expected.kept.size(), 10u);
    ASSERT_LT(expected.kept.size(), 8008u);
    std::string lines;
    for (std::size_t ticket = 0; ticket < expected.kept.size(); ++ticket) {
        // Kept rows are renumbered 1, 2, ... in order, not by their position among all 8008.
        lines += TicketLine(static_cast<std::int64_t>(ticket + 1),
                            rows[static_cast<std::size_t>(expected.kept[ticket])], {6, 1, {}}) +
                 "\r\n";
    }
    EXPECT_EQ(run.out, lines);
    EXPECT_EQ(run.err, "removed " + std::to_string(8008 - expected.kept.size()) + ", kept " +
                           std::to_string(expected.kept.size()) + "\n");

    // --out writes the same lines to a file.
    const auto file = folder_ / "kept.txt";
    ASSERT_EQ(Run({"combine", "--game", "18", "--numbers", numbers, "--scheme", scheme.string(), "--out",
                   file.string()})
                  .status,
              0);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), lines);
}

TEST_F(CombineCommandTest, TheReferenceDrawingIsTheNewestUnlessGiven) {
    // Condition 8 with bounds 0..0 keeps only rows that share no number with the reference
    // drawing.
    const auto repeatNone = Scheme("repeat.jzy", Only(8, "0", "0"));
    // 12 picks give C(12,6) = 924 rows. Only 7..12 shares nothing with 1..6, so 923 are removed.
    const CliRun given = Run({"combine", "--game", "18", "--numbers", "1 2 3 4 5 6 7 8 9 10 11 12", "--scheme",
                              repeatNone.string(), "--reference", "1 2 3 4 5 6"});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_EQ(given.out, "(1) 07 08 09 10 11 12+\r\n");
    EXPECT_EQ(given.err, "removed 923, kept 1\n");

    // Without --reference: rows sharing nothing with the newest shipped drawing.
    const TicketNumbers newest = DrawingPositions(Drawings(kLotto649).front(), 6);
    std::string numbers;
    for (int k = 0; k < 6; ++k) numbers += std::to_string(newest[static_cast<std::size_t>(k)]) + " ";
    // The seventh pick is 1 unless the newest drawing already holds 1. With seven numbers, every
    // 6-number row shares at least five with the newest drawing, so all C(7,6) = 7 are removed.
    const std::string others = newest[0] == 1 ? "2" : "1";
    const CliRun newestRun =
        Run({"combine", "--game", "18", "--numbers", numbers + others, "--scheme", repeatNone.string()});
    ASSERT_EQ(newestRun.status, 0) << newestRun.err;
    EXPECT_EQ(newestRun.err, "removed 7, kept 0\n");
}

TEST_F(CombineCommandTest, HistoryMatchComparesWithTheGamesOwnDrawingsOnly) {
    // A Lotto Max drawing's six smallest numbers as a 6/49 ticket: sharing all six with a
    // drawing of another game must not remove it.
    for (const DrawRecord& drawing : Drawings(kLottoMax)) {
        const TicketNumbers six = DrawingPositions(drawing, 6);
        // A drawing with a number above 49 cannot make a 6/49 ticket; the first usable one ends
        // the test.
        if (six[5] > 49) continue;
        std::string numbers;
        for (int k = 0; k < 6; ++k) numbers += std::to_string(six[static_cast<std::size_t>(k)]) + " ";
        // With an upper bound of 5, a row matching all six numbers of a consulted drawing would be
        // removed.
        const auto scheme = Scheme("history.jzy", Only(kHistoryMatchCondition, "", "5"));
        const CliRun run = Run({"combine", "--game", "18", "--numbers", numbers, "--scheme", scheme.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "removed 0, kept 1\n") << numbers;
        return;
    }
    FAIL() << "no Lotto Max drawing within 1..49";
}

TEST_F(CombineCommandTest, BadInputGetsAMessageAndStatusTwo) {
    // The third value, 5, is the one outside 0, 1 or 2 that the error message names.
    WriteText("broken.jzy", "1,1,5\r\n");
    const std::string broken = (folder_ / "broken.jzy").string();
    const std::string missing = (folder_ / "missing.jzy").string();
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"combine", "--game", "99", "--numbers", "1 2 3 4 5 6"}, "no game with id 99"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5 50"}, "outside the pool 1..49"},
        {{"combine", "--game", "18", "--numbers", "0 1 2 3 4 5"}, "outside the pool"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5"}, "at least 6"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5 5"}, "given twice"},
        {{"combine", "--game", "18", "--numbers", "1 2 x 4 5 6"}, "whole numbers"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5 6", "--scheme", missing}, "cannot be opened"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5 6", "--scheme", broken}, "not 0, 1 or 2"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5 6", "--reference", "1 2 3 4 5 60"}, "outside the pool"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5 6", "--reference", "1 2 3 4 5 6 7"}, "at most 6"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5 6", "--bonus", "1 2 3 4 5 6 7"}, "6 bonus boxes"},
        {{"combine", "--game", "18"}, "usage"},
        {{"combine", "--numbers", "1 2 3 4 5 6"}, "usage"},
        {{"combine", "--game", "18", "--numbers", "1 2 3 4 5 6", "extra"}, "usage"},
        {{"autoscheme", "--game", "99", "--out", "x.jzy"}, "no game with id 99"},
        {{"autoscheme", "--game", "18"}, "usage"},
    };
    // Each message is searched for within the error text, so the cases pin a key phrase rather
    // than the whole message.
    for (const auto& c : cases) {
        const CliRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
}

TEST_F(CombineCommandTest, GameOutsideFourToSevenIsRefusedRatherThanGivingNothing) {
    std::vector<std::int32_t> ids;
    {
        auto database = OpenDrawDatabase(folder_);
        ASSERT_TRUE(database);
        // Older catalogues can hold such games: the editor no longer stores them.
        for (const std::int16_t match : {std::int16_t{3}, std::int16_t{8}}) {
            // AddGame still accepts ticket sizes combine cannot handle, so sizes on both sides of
            // 4..7 can be tried.
            auto added = AddGame(*database, GameDefinition{"Keno Pick", 20, match, 0});
            ASSERT_TRUE(added);
            ids.push_back(added->cpid);
        }
    }
    // A ticket of 3 is a game the catalogue can hold; one of 8 is a row no editor could store,
    // refused when the game is read. Neither gives an empty list as if it had worked.
    const char* expected[] = {"works for games of 4 to 7", "match = 8 is outside"};
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // Nine picks are enough for either ticket size.
        const CliRun run = Run({"combine", "--game", std::to_string(ids[k]), "--numbers", "1 2 3 4 5 6 7 8 9"});
        EXPECT_EQ(run.status, 2) << ids[k];
        EXPECT_NE(run.err.find(expected[k]), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// r(x): rounding with halves upwards, as the automatic scheme rounds.
int RoundUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

TEST_F(CombineCommandTest, AutoschemeWritesTheSchemeOfTheLastFifteenDrawings) {
    const auto file = folder_ / "auto.jzy";
    const CliRun run = Run({"autoscheme", "--game", "18", "--out", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // 35 check flags, with only the twelfth condition (index 11) left off.
    const std::string checks = "1,1,1,1,1,1,1,1,1,1,1,0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n";
    ASSERT_TRUE(text.starts_with(checks));
    std::vector<std::string> bounds;
    std::string field;
    // The rest is split at commas and carriage returns into the bound boxes, two per condition.
    for (char character : text.substr(checks.size())) {
        if (character == ',' || character == '\r') {
            bounds.push_back(field);
            field.clear();
        } else if (character != '\n') {
            field += character;
        }
    }
    ASSERT_EQ(bounds.size(), 70u);
    // The sum band, from the result texts of the fifteen newest drawings.
    const std::vector<DrawRecord> drawings = Drawings(kLotto649);
    int total = 0;
    // Drawings come newest first, so indexes 0..14 are the fifteen newest, and result holds their
    // main numbers.
    for (std::size_t d = 0; d < 15; ++d) {
        std::istringstream numbers(drawings[d].result);
        for (int number; numbers >> number;) total += number;
    }
    // The sum band is the rounded mean sum plus and minus 30: a total of 2250 gives a mean of 150
    // and bounds of 120..180.
    EXPECT_EQ(bounds[0], std::to_string(RoundUp(total / 15.0) - 30));
    EXPECT_EQ(bounds[1], std::to_string(RoundUp(total / 15.0) + 30));
    // Boxes 22 and 23 belong to the condition left unchecked.
    EXPECT_EQ(bounds[22], "");
    EXPECT_EQ(bounds[23], "");
    EXPECT_EQ(bounds[35], "");
    EXPECT_EQ(bounds[34], "4");
    // Even boxes get 0 and odd boxes get 2 across this run.
    for (int box = 36; box <= 67; ++box) EXPECT_EQ(bounds[static_cast<std::size_t>(box)], box % 2 == 0 ? "0" : "2");
    EXPECT_EQ(bounds[68], "1");
    EXPECT_EQ(bounds[69], "3");
    for (int box : {3, 5, 7, 9, 11, 25, 27, 29, 31}) EXPECT_LE(std::stoi(bounds[static_cast<std::size_t>(box)]), 6);

    // A game without drawings: nothing is filled in, as the menu command changes nothing.
    const CliRun empty = Run({"autoscheme", "--game", "1", "--out", file.string()});
    EXPECT_EQ(empty.status, 0);
    EXPECT_NE(empty.err.find("no drawings"), std::string::npos);
    std::ifstream emptyIn(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(emptyIn), std::istreambuf_iterator<char>()),
              "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" + std::string(69, ',') +
                  "\r\n");
}

}  // namespace
}  // namespace tesseron::cli
