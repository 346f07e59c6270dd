#pragma once
// Counts in words: "1 page" but "2 pages". The table keeps the plural form under the plain
// key (what every count used before) and the singular, where a language has one, under the
// key followed by "_one"; a language without a singular simply gives both keys one text.

#include "app/core/LanguageTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tesseron {

inline constexpr std::string_view kSingularSuffix = "_one";

// The key whose form fits `count`: the singular key for exactly one.
std::string CountFormKey(std::string_view pluralKey, std::int64_t count);

// The word of `pluralKey` in `language` for `count`, falling back on the plural form when
// the table has no singular for it.
std::string CountWord(const LanguageTable& table, std::string_view language, std::string_view pluralKey,
                      std::int64_t count);

}  // namespace tesseron
