/*
 * Tests LanguageTable, which holds INI-style text of [Language] sections and key=value lines.
 * FromText parses a string and Load reads res.dll from a folder. LookupText returns the text for a
 * language and key, matching both without regard to case, cut to 254 characters, and giving back
 * the key itself when the section or key is absent.
 */
#include "app/core/LanguageTable.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tesseron {
namespace {

// Both sections have CmdZuheAll, but only English has message3. The semicolon line shows that a
// ';' inside a value is kept as text.
constexpr const char* kTable =
    "[English]\n"
    "CmdZuheAll=Full combination\n"
    "message3=Tesseron Lottery\n"
    "semicolon=Picks; then combine\n"
    "[Chinese]\n"
    "CmdZuheAll=全組合\n";

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(LanguageTableTest, LooksUpIgnoringCaseAndFallsBackToTheKey) {
    const LanguageTable table = LanguageTable::FromText(kTable);
    EXPECT_EQ(table.LookupText("English", "CmdZuheAll"), "Full combination");
    EXPECT_EQ(table.LookupText("english", "cmdzuheall"), "Full combination");
    EXPECT_EQ(table.LookupText("Chinese", "CmdZuheAll"), "全組合");
    EXPECT_EQ(table.LookupText("Chinese", "message3"), "message3");       // missing key
    EXPECT_EQ(table.LookupText("Portugal", "CmdZuheAll"), "CmdZuheAll");  // missing section
    EXPECT_EQ(table.LookupText("English", "semicolon"), "Picks; then combine");
}

TEST(LanguageTableTest, CutsTextsTo254Characters) {
    const std::string longAscii(300, 'x');
    std::string longChinese;
    // At three bytes each in UTF-8, 300 of these characters make a 900-byte value, so the cut must
    // count characters rather than bytes.
    for (int i = 0; i < 300; ++i) longChinese += "號";
    const LanguageTable table =
        LanguageTable::FromText("[English]\nlong=" + longAscii + "\n[Chinese]\nlong=" + longChinese + "\n");
    // For ASCII, bytes and characters agree: 300 'x' become the first 254.
    EXPECT_EQ(table.LookupText("English", "long"), std::string(254, 'x'));
    const std::string cut = table.LookupText("Chinese", "long");
    EXPECT_EQ(cut.size(), 254u * 3u);  // 254 whole characters of three bytes each
}

TEST(LanguageTableTest, LoadsOnlyAFileNamedExactlyResDll) {
    testing::TemporaryFolder folder;
    EXPECT_FALSE(LanguageTable::Load(folder.Path()).Exists());
    // With no file, the lookup returns the fixed text "Unknow" rather than the key, unlike a
    // loaded table that merely lacks the key.
    EXPECT_EQ(LanguageTable::Load(folder.Path()).LookupText("English", "message3"), "Unknow");

    WriteFile(folder.Path() / "RES.DLL", kTable);
    // The upper-case name is not picked up, so the lookup still falls back to the fixed text.
    EXPECT_EQ(LanguageTable::Load(folder.Path()).LookupText("English", "message3"), "Unknow");

    WriteFile(folder.Path() / "res.dll", kTable);
    const LanguageTable table = LanguageTable::Load(folder.Path());
    EXPECT_TRUE(table.Exists());
    EXPECT_EQ(table.LookupText("English", "message3"), "Tesseron Lottery");
}

}  // namespace
}  // namespace tesseron
