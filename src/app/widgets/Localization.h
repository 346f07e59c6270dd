#pragma once
// The language table and the current language, as the windows use them: the text of a key
// in the current language as a QString.

#include "app/core/CountForms.h"
#include "app/core/LanguageTable.h"

#include <QString>

#include <string>

namespace tesseron {

class Localization {
public:
    explicit Localization(LanguageTable table, std::string language = "English")
        : table_(std::move(table)), language_(std::move(language)) {}

    QString Text(std::string_view key) const { return QString::fromStdString(table_.LookupText(language_, key)); }
    QString Text(const char* key) const { return Text(std::string_view(key)); }
    QString Text(const std::string& key) const { return Text(std::string_view(key)); }
    QString Text(const QString& key) const { return Text(key.toStdString()); }

    // The word for a count in the current language: CountWord("message24", 1) is "page".
    QString CountWord(std::string_view pluralKey, std::int64_t count) const {
        return QString::fromStdString(tesseron::CountWord(table_, language_, pluralKey, count));
    }

    const std::string& CurrentLanguage() const { return language_; }
    void SetCurrentLanguage(std::string language) { language_ = std::move(language); }
    const LanguageTable& Table() const { return table_; }

private:
    LanguageTable table_;
    std::string language_;
};

}  // namespace tesseron
