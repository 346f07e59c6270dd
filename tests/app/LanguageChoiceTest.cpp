#include "app/core/LanguageChoice.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tesseron {
namespace {

TEST(LanguageChoiceTest, MissingOrUnknownChoicesBecomeEnglish) {
    testing::TemporaryFolder folder;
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
    std::ofstream(folder.Path() / "language.ini") << "Portugal\nEnglish\n";
    EXPECT_EQ(LoadLanguageChoice(folder.Path()), "Portugal");
}

}  // namespace
}  // namespace tesseron
