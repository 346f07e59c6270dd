/*
 * Tests the saved language choice. LoadLanguageChoice and SaveLanguageChoice read and write
 * language.ini in a folder, and NormalizedLanguage turns any name outside its known set into
 * English. A save that runs out of file space in a child process must leave the earlier choice in
 * place and no other file behind.
 */
#include "app/core/LanguageChoice.h"

#include "../support/ChildProcess.h"
#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tesseron {
namespace {

TEST(LanguageChoiceTest, MissingOrUnknownChoicesBecomeEnglish) {
    testing::TemporaryFolder folder;
    // With nothing saved the load gives an empty string, which NormalizedLanguage then maps to
    // English.
    EXPECT_EQ(LoadLanguageChoice(folder.Path()), "");
    EXPECT_EQ(NormalizedLanguage(""), "English");
    EXPECT_EQ(NormalizedLanguage("Klingon"), "English");
    EXPECT_EQ(NormalizedLanguage("chinese"), "English");  // the names are compared exactly
    EXPECT_EQ(NormalizedLanguage("Chinese"), "Chinese");
    EXPECT_EQ(NormalizedLanguage("Portugal"), "Portugal");
}

TEST(LanguageChoiceTest, SavedChoiceIsTheFirstLineAndReadsBack) {
    testing::TemporaryFolder folder;
    SaveLanguageChoice(folder.Path(), "Chinese");
    EXPECT_EQ(LoadLanguageChoice(folder.Path()), "Chinese");
    // Only the first line counts: a file holding Portugal and then English reads back as Portugal.
    std::ofstream(folder.Path() / "language.ini") << "Portugal\nEnglish\n";
    EXPECT_EQ(LoadLanguageChoice(folder.Path()), "Portugal");
}

TEST(LanguageChoiceTest, FullDiskKeepsThePreviousChoice) {
    testing::TemporaryFolder folder;
    SaveLanguageChoice(folder.Path(), "Portugal");
    // Each pass runs the save in a child process capped at that many bytes per file, so the write
    // fails at once or part way. The child still reports 0, and the stored choice must stay
    // Portugal.
    for (const long limit : {0L, 3L}) {
        EXPECT_EQ(testing::RunInChild(
                      [&] {
                          SaveLanguageChoice(folder.Path(), "Chinese");
                          return 0;
                      },
                      {.fileSizeBytes = limit}),
                  0);
        EXPECT_EQ(LoadLanguageChoice(folder.Path()), "Portugal") << "limit " << limit;
    }
    // Listing the folder afterwards shows that no temporary or partial file was left beside
    // language.ini.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"language.ini"});
}

}  // namespace
}  // namespace tesseron
