/*
 * Checks CountWord, which picks the word shown next to a count from a LanguageTable loaded from a
 * folder. The test copies res.dll from the folder named by TESSERON_RESOURCES into a temporary
 * folder, so that variable must be set when it runs. A count of exactly 1 takes the singular where
 * the table has one, while 0, 2 and -1 take the plural. Chinese gives the same word for 1 and 5,
 * and message23 has no singular, so it returns the plural even for 1.
 */
#include "app/core/CountForms.h"

#include "../support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tesseron {
namespace {

TEST(CountFormsTest, OneTakesTheSingularWhereTheTableHasIt) {
    testing::TemporaryFolder folder;
    std::filesystem::copy_file(std::filesystem::path(std::getenv("TESSERON_RESOURCES")) / "res.dll",
                               folder.Path() / "res.dll");
    const LanguageTable table = LanguageTable::Load(folder.Path());
    ASSERT_TRUE(table.Exists());
    const struct {
        const char* language;
        const char* key;
        std::int64_t count;
        const char* word;
    } cases[] = {
        {"English", "message24", 1, "page"},
        {"English", "message24", 0, "pages"},
        {"English", "message24", 2, "pages"},
        {"English", "message24", -1, "pages"},
        {"English", "message21", 1, "number picked:"},
        {"English", "message21", 11, "numbers picked:"},
        {"English", "message9", 1, "combination"},
        {"English", "message9", 13983816, "combinations"},
        {"Portugal", "message24", 1, "página"},
        {"Portugal", "message24", 3, "páginas"},
        {"Portugal", "message21", 1, "dezena escolhida:"},
        {"Chinese", "message24", 1, "頁"},
        {"Chinese", "message24", 5, "頁"},
        {"English", "message23", 1, "combinations, kept"},  // no singular in the table: the plural
    };
    for (const auto& c : cases) {
        // A failure names the language, key and count of the case.
        EXPECT_EQ(CountWord(table, c.language, c.key, c.count), c.word) << c.language << " " << c.key << " " << c.count;
    }
}

}  // namespace
}  // namespace tesseron
