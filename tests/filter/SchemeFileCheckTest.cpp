/*
 * Tests how scheme files are recognised and loaded. HasSchemeShape accepts text whose first line
 * has 35 comma-separated fields and whose second line has 70. LoadCheckedSchemeFile refuses a file
 * that fails this check, or one it cannot open, and leaves the settings as they were. A
 * well-formed file loads exactly as LoadSchemeText loads the same text.
 */
#include "filter/core/FilterConditions.h"
#include "filter/core/SchemeFileCheck.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tesseron {
namespace {

// Joins count copies of field with commas: Fields("7", 3) gives "7,7,7", and a count of 0 gives an
// empty string.
std::string Fields(const std::string& field, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i > 0 ? "," : "") + field;
    return text;
}

// The cases allow CR LF or LF line ends, a missing final line end, empty fields and extra lines
// after the second. The counts must be exact, the 35-field line must come first, and no blank line
// may come between the two.
TEST(SchemeFileCheckTest, AcceptsOnlyLinesOf35And70Fields) {
    const std::string checks = Fields("1", 35);
    const std::string bounds = Fields("7", 70);
    const struct {
        const char* label;
        std::string text;
        bool scheme;
    } cases[] = {
        {"CR LF", checks + "\r\n" + bounds + "\r\n", true},
        {"LF, no final line end", checks + "\n" + bounds, true},
        {"empty fields", Fields("", 35) + "\r\n" + Fields("", 70) + "\r\n", true},
        {"more lines after", checks + "\r\n" + bounds + "\r\nanything\r\n", true},
        {"empty file", "", false},
        {"one line", checks + "\r\n", false},
        {"ticket file", "(1) 03 15 22 31 40 45\r\n(2) 04 15 22 31 40 45\r\n", false},
        {"34 conditions", Fields("1", 34) + "\r\n" + bounds + "\r\n", false},
        {"36 conditions", Fields("1", 36) + "\r\n" + bounds + "\r\n", false},
        {"69 bounds", checks + "\r\n" + Fields("7", 69) + "\r\n", false},
        {"lines swapped", bounds + "\r\n" + checks + "\r\n", false},
        {"blank line between", checks + "\r\n\r\n" + bounds + "\r\n", false},
    };
    for (const auto& [label, text, scheme] : cases) EXPECT_EQ(HasSchemeShape(text), scheme) << label;
}

TEST(SchemeFileCheckTest, RefusedFileLeavesTheSettingsAndAWellFormedOneLoads) {
    testing::TemporaryFolder folder;
    FilterSettings before;
    // Condition 4 owns bound boxes 8 and 9, so these settings form one complete checked condition.
    before.checks[4] = kChecked;
    before.bounds[8] = "3";
    before.bounds[9] = "5";

    const auto tickets = folder.Path() / "tickets.txt";
    // Binary mode writes the CR LF exactly as given, so the refusal rests on the content and not
    // on a line-end change.
    std::ofstream(tickets, std::ios::binary) << "(1) 03 15 22 31 40 45\r\n";
    FilterSettings settings = before;
    const auto refused = LoadCheckedSchemeFile(tickets, settings);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), SchemeRefusal::NotAScheme);
    EXPECT_EQ(settings, before);

    const auto missing = LoadCheckedSchemeFile(folder.Path() / "none.jzy", settings);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), SchemeRefusal::CannotOpen);
    EXPECT_EQ(settings, before);

    // A well-formed file loads as LoadSchemeText loads it.
    FilterSettings saved;
    saved.checks[0] = kChecked;
    saved.bounds[0] = "100";
    saved.bounds[1] = "180";
    const auto scheme = folder.Path() / "good.jzy";
    ASSERT_TRUE(SaveSchemeFile(scheme, saved));
    ASSERT_TRUE(LoadCheckedSchemeFile(scheme, settings));
    // Starting from the same prior settings makes any field the loader leaves alone compare equal
    // too. The check of condition 4 reading 0 shows that loading replaces the earlier checks.
    FilterSettings expected = before;
    ASSERT_TRUE(LoadSchemeText(SchemeFileText(saved), expected));
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(settings.bounds[1], "180");
    EXPECT_EQ(settings.checks[4], 0);
}

}  // namespace
}  // namespace tesseron
