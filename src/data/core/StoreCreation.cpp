#include "data/core/StoreCreation.h"

#include "common/LeftoverFiles.h"

#include <system_error>

namespace tesseron {

namespace {

bool HoldsNothing(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) return true;
    return std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, error) == 0 && !error;
}

DbResult<void> CreateStore(const std::filesystem::path& file, std::string_view key, const StoreFiller& fill) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = OwnTemporaryName(file, kNewStoreMarker);
    std::filesystem::path journal = temporary;
    journal += "-journal";
    std::filesystem::remove(temporary, error);
    std::filesystem::remove(journal, error);
    DbResult<void> filled;
    {
        auto created = Database::Open(temporary, key, Database::OpenMode::CreateIfMissing);
        if (!created) return std::unexpected(created.error());
        filled = created->InTransaction([&] { return fill(*created); });
    }  // closed before its file is renamed or removed
    if (!filled) {
        std::filesystem::remove(temporary, error);
        std::filesystem::remove(journal, error);
        return filled;
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // Another process may have created it in the meantime; opening afterwards tells.
        std::filesystem::remove(temporary, error);
    }
    return {};
}

DbResult<void> CheckTables(const Database& database, std::initializer_list<std::string_view> tables) {
    for (const std::string_view table : tables) {
        auto found =
            database.Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)});
        if (!found) return std::unexpected(found.error());
        if (found->IsEmpty()) {
            return std::unexpected(DatabaseError{database.File().string() + " is damaged: it has no table " +
                                                 std::string(table) + "; it is left as it is"});
        }
    }
    return {};
}

// A writer killed while it began a transaction can leave a journal that holds nothing (empty,
// or with its header not yet written). SQLite rolls a real, hot journal back when it opens the
// store and ignores any other one, which would then stay beside the store for ever. Once an
// exclusive lock is ours no other connection is writing, so what journal is left is such an
// empty one and can go.
void RemoveIdleJournal(const Database& database, const std::filesystem::path& file) {
    std::filesystem::path journal = file;
    journal += "-journal";
    std::error_code error;
    if (!std::filesystem::exists(journal, error)) return;
    if (!database.Execute("BEGIN EXCLUSIVE")) return;  // another process works on it: its journal
    std::filesystem::remove(journal, error);
    (void)database.Execute("COMMIT");
}

}  // namespace

DbResult<Database> OpenOrCreateStore(const std::filesystem::path& file, std::string_view key, const StoreFiller& fill,
                                     std::initializer_list<std::string_view> tables) {
    RemoveLeftoverTemporaries(file, kNewStoreMarker);
    if (HoldsNothing(file)) {
        if (auto created = CreateStore(file, key, fill); !created) return std::unexpected(created.error());
    }
    auto opened = Database::Open(file, key, Database::OpenMode::MustExist);
    if (!opened) return opened;
    if (auto checked = CheckTables(*opened, tables); !checked) return std::unexpected(checked.error());
    RemoveIdleJournal(*opened, file);
    return opened;
}

}  // namespace tesseron
