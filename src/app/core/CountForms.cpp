/*
 * Picks the singular or plural language-table key for a count and looks up its word.
 */
#include "app/core/CountForms.h"

namespace tesseron {

std::string CountFormKey(std::string_view pluralKey, std::int64_t count) {
    std::string key(pluralKey);
    // Only exactly 1 takes the singular; 0 and negative counts keep the plural key, so "pages"
    // with 1 becomes "pages_one".
    if (count == 1) key += kSingularSuffix;
    return key;
}

std::string CountWord(const LanguageTable& table, std::string_view language, std::string_view pluralKey,
                      std::int64_t count) {
    const std::string key = CountFormKey(pluralKey, count);
    // Checking HasKey first matters because LookupText returns a missing key itself, which would
    // show "pages_one" as text.
    return table.LookupText(language, table.HasKey(language, key) ? std::string_view(key) : pluralKey);
}

}  // namespace tesseron
