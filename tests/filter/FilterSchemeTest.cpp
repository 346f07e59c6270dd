/*
 * Tests scheme files and the automatic scheme. A scheme file is two lines of comma-separated
 * fields: check values first, then bound texts. The tests cover the exact text written and round
 * trips that reduce each box to its leading number. They also cover loads that stop at the first
 * error keeping fields already set, refusal of non-regular and oversized files, and commas pasted
 * into bounds. AutomaticScheme tests feed known drawings and compare the resulting lower and upper
 * bound texts per condition, read back through Bands.
 */
#include "filter/core/AutomaticScheme.h"
#include "filter/core/FilterConditions.h"
#include "filter/core/FilterScheme.h"

#include "../support/ChildProcess.h"
#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tesseron {
namespace {

// For example, Repeat("0", 3) is "0,0,0", and Repeat("", 70) is 69 commas.
std::string Repeat(const std::string& field, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += (i > 0 ? "," : "") + field;
    return text;
}

TEST(FilterSchemeTest, WritesTwoLinesOfCommaSeparatedFields) {
    FilterSettings settings;
    settings.checks[0] = kChecked;
    settings.bounds[0] = "100";
    settings.bounds[1] = "180";
    // Thirty-five check fields and 70 bound fields, each line ending in CRLF: "100,180" and 68
    // empty fields make 70 bound fields.
    const std::string expected = "1," + Repeat("0", 34) + "\r\n100,180" + std::string(68, ',') + "\r\n";
    EXPECT_EQ(SchemeFileText(settings), expected);
}

TEST(FilterSchemeTest, SavingAndLoadingKeepsChecksAndTurnsEmptyBoxesIntoZero) {
    FilterSettings saved;
    saved.checks[3] = kChecked;
    saved.checks[9] = 2;
    saved.bounds[6] = "07";
    saved.bounds[7] = "12abc";
    saved.bounds[35] = "hidden";
    // The process id keeps concurrent test runs from sharing a folder.
    const auto folder = std::filesystem::temp_directory_path() / ("tesseron-scheme-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "round.jzy";
    ASSERT_TRUE(SaveSchemeFile(file, saved).has_value());
    FilterSettings loaded;
    // The saved file has this box empty, so the load must overwrite "stale" with "0" rather than
    // keep it.
    loaded.bounds[20] = "stale";
    ASSERT_TRUE(LoadSchemeFile(file, loaded).has_value());
    EXPECT_EQ(loaded.checks, saved.checks);
    // A box keeps only its leading number as text: "07" becomes 7, "12abc" becomes 12 and "hidden"
    // becomes 0.
    EXPECT_EQ(loaded.bounds[6], "7");
    EXPECT_EQ(loaded.bounds[7], "12");
    EXPECT_EQ(loaded.bounds[35], "0");
    EXPECT_EQ(loaded.bounds[20], "0") << "an empty box comes back holding 0";
    std::filesystem::remove_all(folder);
}

TEST(FilterSchemeTest, ReadsFieldsByTheirLeadingNumber) {
    FilterSettings settings;
    std::string checks(Repeat("0", 35));
    // Each "0," takes two characters, so field 17 starts at character 34.
    checks[17 * 2] = '1';  // field 17
    std::string bounds = Repeat("", 70);
    // Inserting after the 34th comma puts "2" into field 34, the history condition's box.
    bounds.insert(34, "2");  // field 34, after 34 commas
    ASSERT_TRUE(LoadSchemeText(checks + "\r\n" + bounds + "\r\n", settings).has_value());
    EXPECT_TRUE(IsConditionChecked(settings, kHistoryMatchCondition));
    EXPECT_EQ(settings.bounds[kHistoryMatchBox], "2");

    // LF line ends and leading spaces are accepted. Halves round to even: 1.5 to 2, 0.5 to 0, 3.5
    // to 4, and -0 reads 0.
    ASSERT_TRUE(LoadSchemeText(" 1.5,0.5\n 3.5, -0\n", settings).has_value());
    EXPECT_EQ(settings.checks[0], 2) << "1.5 rounds to the even 2, greyed";
    EXPECT_EQ(settings.checks[1], 0);
    EXPECT_EQ(settings.checks[2], 0) << "fields a short line lacks read 0";
    EXPECT_EQ(settings.bounds[0], "4");
    EXPECT_EQ(settings.bounds[1], "0");
}

TEST(FilterSchemeTest, LoadingStopsAtTheFirstErrorKeepingWhatItSet) {
    const std::string bounds = Repeat("5", 70);
    const struct {
        const char* what;
        std::string text;
        SchemeLoadError error;
        std::int16_t check1;  // check box 1 after the load (it starts at 0)
        std::int16_t check5;  // check box 5 after the load
        const char* bound0;   // bound box 0 after the load (it starts empty)
    } cases[] = {
        {"empty file", "", SchemeLoadError::MissingFirstLine, 0, 0, ""},
        {"no second line", Repeat("1", 35) + "\r\n", SchemeLoadError::MissingSecondLine, 1, 1, ""},
        {"a check of 3", "1,1,1,1,1,3,1\r\n" + bounds, SchemeLoadError::CheckValueOutOfRange, 1, 0, ""},
        {"a negative check", "1,-1\r\n" + bounds, SchemeLoadError::CheckValueOutOfRange, 0, 0, ""},
        {"102 check fields", Repeat("1", 102) + "\r\n" + bounds, SchemeLoadError::TooManyFields, 0, 0, ""},
        {"102 bound fields", Repeat("1", 35) + "\r\n" + Repeat("5", 102), SchemeLoadError::TooManyFields, 1, 1, ""},
        {"101 fields are fine", Repeat("1", 101) + "\r\n" + Repeat("5", 101), SchemeLoadError{}, 1, 1, "5"},
    };
    for (const auto& c : cases) {
        FilterSettings settings;
        const auto loaded = LoadSchemeText(c.text, settings);
        // This case has no error to compare, so only success is required.
        if (std::string(c.what) == "101 fields are fine") {
            EXPECT_TRUE(loaded.has_value()) << c.what;
        } else {
            ASSERT_FALSE(loaded.has_value()) << c.what;
            EXPECT_EQ(loaded.error(), c.error) << c.what;
        }
        EXPECT_EQ(settings.checks[1], c.check1) << c.what;
        EXPECT_EQ(settings.checks[5], c.check5) << c.what;
        EXPECT_EQ(settings.bounds[0], c.bound0) << c.what;
    }
    FilterSettings untouched;
    EXPECT_EQ(LoadSchemeFile("/nonexistent/folder/x.jzy", untouched).error(), SchemeLoadError::CannotOpen);
}

TEST(FilterSchemeTest, OnlySmallRegularFilesAreRead) {
    testing::TemporaryFolder folder;
    const auto fifo = folder.Path() / "pipe.jzy";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto large = folder.Path() / "large.jzy";
    // A valid scheme followed by padding: the size alone refuses it.
    std::ofstream(large, std::ios::binary) << Repeat("1", 35) << "\r\n"
                                           << Repeat("5", 70) << "\r\n"
                                           << std::string(kLargestSchemeFile, ' ');
    const auto justFits = folder.Path() / "fits.jzy";
    std::ofstream(justFits, std::ios::binary) << Repeat("1", 35) << "\r\n" << Repeat("5", 70) << "\r\n";
    // Pads the valid text with zero bytes up to exactly the limit.
    std::filesystem::resize_file(justFits, kLargestSchemeFile);

    const struct {
        std::filesystem::path file;
        SchemeLoadError error;
    } refused[] = {
        {"/dev/zero", SchemeLoadError::NotAFile},
        {folder.Path(), SchemeLoadError::NotAFile},
        {large, SchemeLoadError::TooLarge},
    };
    for (const auto& c : refused) {
        FilterSettings settings;
        const auto loaded = LoadSchemeFile(c.file, settings);
        ASSERT_FALSE(loaded) << c.file;
        EXPECT_EQ(loaded.error(), c.error) << c.file;
        // A refused file must set no field, and each error must have a non-empty message.
        EXPECT_EQ(settings.checks[0], 0) << "nothing is set from a refused file";
        EXPECT_FALSE(SchemeLoadErrorText(loaded.error()).empty());
    }
    // A pipe would block the reader for ever; the alarm ends a child that waits on it.
    EXPECT_EQ(testing::RunInChild(
                  [&] {
                      FilterSettings settings;
                      const auto loaded = LoadSchemeFile(fifo, settings);
                      return !loaded && loaded.error() == SchemeLoadError::NotAFile ? 0 : 1;
                  },
                  {.alarmSeconds = 5}),
              0);
    FilterSettings settings;
    EXPECT_TRUE(LoadSchemeFile(justFits, settings)) << "a file of exactly the limit is read";
    // Check 34 reading 1 shows the file's content was actually applied, not just accepted.
    EXPECT_EQ(settings.checks[34], 1);
}

TEST(FilterSchemeTest, ABoundHoldingACommaCannotShiftTheFieldsAfterIt) {
    FilterSettings saved;
    saved.bounds[0] = "1,2";  // pasted into a box
    saved.bounds[1] = "9";
    FilterSettings loaded;
    // Written and read back, the pasted "1,2" must not spill into box 1: box 0 reads its leading
    // 1, and box 1 still holds 9.
    ASSERT_TRUE(LoadSchemeText(SchemeFileText(saved), loaded).has_value());
    EXPECT_EQ(loaded.bounds[0], "1");
    EXPECT_EQ(loaded.bounds[1], "9");
}

TicketNumbers Drawing(std::initializer_list<std::int16_t> numbers) {
    // Numbers past those listed stay 0 in the zeroed ticket.
    TicketNumbers drawing{};
    std::copy(numbers.begin(), numbers.end(), drawing.begin());
    return drawing;
}

// Lower and upper bound texts of every condition, in condition order.
std::vector<std::pair<std::string, std::string>> Bands(const FilterSettings& settings) {
    // Conditions without a lower box show "-" in place of their lower text.
    std::vector<std::pair<std::string, std::string>> bands;
    for (const FilterCondition& condition : FilterConditions()) {
        bands.emplace_back(condition.lowerBox >= 0 ? settings.bounds[static_cast<std::size_t>(condition.lowerBox)]
                                                   : "-",
                           settings.bounds[static_cast<std::size_t>(condition.upperBox)]);
    }
    return bands;
}

TEST(AutomaticSchemeTest, OneDrawingOfASixOfSixtyGameGivesItsKnownBounds) {
    // The preset box 22, FixedNumbers' lower box, and box 35 must come through the scheme
    // untouched.
    FilterSettings settings;
    settings.bounds[22] = "7";
    settings.bounds[35] = "x";
    const TicketNumbers drawings[] = {Drawing({1, 2, 3, 10, 20, 30})};
    ASSERT_TRUE(AutomaticScheme(settings, drawings, 60, 6));
    const auto bands = Bands(settings);
    // For example, the single drawing sums to 66, giving a sum band of 66 ± 30 = 36..96. The
    // history condition has only an upper box, set to match - 2 = 4.
    const std::pair<std::string, std::string> expected[] = {
        {"36", "96"}, {"0", "4"},  {"1", "4"}, {"1", "4"}, {"1", "4"},   {"2", "4"},
        {"0", "1"},   {"7", "10"}, {"0", "2"}, {"1", "7"}, {"25", "35"}, {"7", ""},
        {"4", "6"},   {"4", "6"},  {"0", "3"}, {"0", "2"}, {"16", "42"}, {"-", "4"},
    };
    for (std::size_t condition = 0; condition < std::size(expected); ++condition) {
        EXPECT_EQ(bands[condition], expected[condition]) << "condition " << condition;
    }
    for (std::size_t condition = 18; condition <= 33; ++condition)
        EXPECT_EQ(bands[condition], (std::pair<std::string, std::string>{"0", "2"}));
    EXPECT_EQ(bands[34], (std::pair<std::string, std::string>{"1", "3"}));
    EXPECT_EQ(settings.bounds[35], "x");
    for (int condition = 0; condition < kFilterConditionCount; ++condition) {
        // Every condition but FixedNumbers comes out checked.
        EXPECT_EQ(IsConditionChecked(settings, condition), condition != kFixedNumbersCondition) << condition;
    }
}

TEST(AutomaticSchemeTest, UsesTheGamesOwnLimitsAndMatch) {
    FilterSettings settings;
    // 6 of 49: SmallLimit 25, zone width 16. The drawing has 5 small numbers, zones 4 / 2 / 0.
    const TicketNumbers sixOf49[] = {Drawing({1, 2, 3, 10, 20, 30})};
    ASSERT_TRUE(AutomaticScheme(settings, sixOf49, 49, 6));
    auto bands = Bands(settings);
    EXPECT_EQ(bands[12], (std::pair<std::string, std::string>{"3", "6"}));
    EXPECT_EQ(bands[13], (std::pair<std::string, std::string>{"3", "6"}));
    EXPECT_EQ(bands[14], (std::pair<std::string, std::string>{"1", "4"}));

    // A five-number game: the maximum is n5, not a sixth number that reads 0.
    const TicketNumbers fiveOf36[] = {Drawing({4, 9, 17, 25, 33}), Drawing({2, 11, 19, 28, 36})};
    // The same settings object is reused, so this call must overwrite every band the 6-of-49 call
    // set.
    ASSERT_TRUE(AutomaticScheme(settings, fiveOf36, 36, 5));
    bands = Bands(settings);
    EXPECT_EQ(bands[10], (std::pair<std::string, std::string>{"30", "36"})) << "max averages 34.5";
    EXPECT_EQ(bands[1].second, "5") << "caps are min(match, ...)";
    EXPECT_EQ(bands[16], (std::pair<std::string, std::string>{"19", "35"})) << "span 29 and 34, capped at from - 1";
}

TEST(AutomaticSchemeTest, AveragesTheLastFifteenDrawings) {
    FilterSettings settings;
    const TicketNumbers two[] = {Drawing({1, 2, 3, 10, 20, 30}), Drawing({5, 12, 19, 26, 33, 40})};
    ASSERT_TRUE(AutomaticScheme(settings, two, 60, 6));
    auto bands = Bands(settings);
    // Sums 66 and 135 average 100.5, which rounds up to 101, so the sum band is 101 ± 30 =
    // 71..131.
    EXPECT_EQ(bands[0], (std::pair<std::string, std::string>{"71", "131"})) << "average 100.5 rounds up";
    EXPECT_EQ(bands[1], (std::pair<std::string, std::string>{"1", "5"})) << "average 2.5 rounds up";
    EXPECT_EQ(bands[16], (std::pair<std::string, std::string>{"19", "45"}));

    // 20 drawings: the first five (sums 6) must not count; the last fifteen all sum to 210.
    std::vector<TicketNumbers> twenty(5, Drawing({1, 1, 1, 1, 1, 1}));
    twenty.insert(twenty.end(), 15, Drawing({10, 20, 30, 40, 50, 60}));
    ASSERT_TRUE(AutomaticScheme(settings, twenty, 60, 6));
    // The last fifteen sums of 210 give a band of 210 ± 30 = 180..240.
    EXPECT_EQ(Bands(settings)[0], (std::pair<std::string, std::string>{"180", "240"}));

    FilterSettings unchanged;
    unchanged.bounds[0] = "kept";
    // An empty drawing list makes AutomaticScheme report failure and leave the settings equal to
    // what they were, "kept" box included.
    EXPECT_FALSE(AutomaticScheme(unchanged, std::span<const TicketNumbers>{}, 49, 6));
    EXPECT_EQ(unchanged, [] {
        FilterSettings s;
        s.bounds[0] = "kept";
        return s;
    }());
}

}  // namespace
}  // namespace tesseron
