#include "maintenance/core/DrawDatabaseBackup.h"

#include "common/LeftoverFiles.h"
#include "common/ReplaceFile.h"
#include "data/core/DrawDatabase.h"
#include "data/core/StoreCreation.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tesseron {

namespace {

struct HandleCloser {
    void operator()(sqlite3* handle) const { sqlite3_close(handle); }
};
using Handle = std::unique_ptr<sqlite3, HandleCloser>;

// A raw keyed connection: the backup interface and a read-only check need the handle itself.
// A wrong key or a file that is not a database fails on the first read of the schema.
Handle OpenKeyed(const std::filesystem::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Handle handle(raw);
    if (opened != SQLITE_OK) return nullptr;
    if (sqlite3_key(raw, kDrawDatabasePassword.data(), static_cast<int>(kDrawDatabasePassword.size())) != SQLITE_OK) {
        return nullptr;
    }
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) return nullptr;
    sqlite3_busy_timeout(raw, 5000);
    return handle;
}

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The lower-cased column names of a table; empty when the table is missing. The table
// names are the program's own constants (a pragma takes no bound parameter).
std::vector<std::string> ColumnsOf(sqlite3* handle, std::string_view table) {
    std::vector<std::string> columns;
    const std::string sql = "PRAGMA table_info(\"" + std::string(table) + "\")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        columns.push_back(Lowered(name != nullptr ? name : ""));
    }
    sqlite3_finalize(statement);
    return columns;
}

bool HasColumns(sqlite3* handle, const char* table, std::initializer_list<const char*> wanted) {
    const std::vector<std::string> columns = ColumnsOf(handle, table);
    return std::ranges::all_of(wanted, [&](const char* name) { return std::ranges::find(columns, Lowered(name)) != columns.end(); });
}

// The engine's own check of every page; a truncated or damaged file fails here even when
// its first pages (the schema) are intact.
bool PassesQuickCheck(sqlite3* handle) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(statement) == SQLITE_ROW;
    if (ok) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        ok = text != nullptr && std::string_view(text) == "ok";
    }
    ok = ok && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
}

std::filesystem::path Beside(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// The backup's own temporary file beside its target, "<target>.tmp-<pid>".
constexpr std::string_view kBackupMarker = ".tmp-";

MaintenanceError Error(MaintenanceError::Kind kind, std::string detail) { return MaintenanceError{kind, std::move(detail)}; }

// Keeps the store about to be replaced as the undo copy. A hard link costs nothing and
// leaves the live file untouched; where links are not possible it is copied.
MaintenanceResult<void> KeepPreviousStore(const std::filesystem::path& live, const std::filesystem::path& keep) {
    std::error_code error;
    if (!std::filesystem::exists(live, error)) return {};
    // A journal left beside the previous undo copy belongs to that copy only.
    std::filesystem::remove(Beside(keep, "-journal"), error);
    const std::filesystem::path temporary = Beside(keep, ".tmp");
    std::filesystem::remove(temporary, error);
    std::filesystem::create_hard_link(live, temporary, error);
    if (error) {
        if (auto copied = CopyFileDurably(live, temporary); !copied) {
            std::filesystem::remove(temporary, error);
            return std::unexpected(Error(MaintenanceError::Kind::CannotWriteFile, copied.error()));
        }
    }
    if (auto renamed = RenameDurably(temporary, keep); !renamed) {
        std::filesystem::remove(temporary, error);
        return std::unexpected(Error(MaintenanceError::Kind::CannotWriteFile, renamed.error()));
    }
    // A journal the engine could not roll back (the live store was unreadable) travels with
    // its store: left beside the live name it would be "recovered" into the restored file.
    const std::filesystem::path journal = Beside(live, "-journal");
    if (std::filesystem::exists(journal, error)) {
        std::filesystem::rename(journal, Beside(keep, "-journal"), error);
        if (error) return std::unexpected(Error(MaintenanceError::Kind::CannotWriteFile,
                                                "cannot move " + journal.string() + ": " + error.message()));
    }
    return {};
}

}  // namespace

std::filesystem::path BeforeRestorePath(const std::filesystem::path& programFolder) {
    return Beside(DrawDatabasePath(programFolder), kBeforeRestoreSuffix);
}

std::filesystem::path BeforeUpdatePath(const std::filesystem::path& programFolder) {
    return Beside(DrawDatabasePath(programFolder), kBeforeUpdateSuffix);
}

MaintenanceResult<void> KeepStoreBeforeUpdate(const std::filesystem::path& programFolder) {
    const std::filesystem::path keep = BeforeUpdatePath(programFolder);
    // The backup's temporary file carries the writer's process id; one a killed update left
    // goes here, once its process has ended.
    RemoveLeftoverTemporaries(keep, ".tmp-");
    return BackupDrawDatabase(programFolder, keep);
}

MaintenanceResult<void> BackupDrawDatabase(const std::filesystem::path& programFolder,
                                           const std::filesystem::path& target) {
    {
        // Creates a missing store and rolls back what a killed writer left behind.
        auto live = OpenDrawDatabase(programFolder);
        if (!live) return std::unexpected(Error(MaintenanceError::Kind::CannotReadStore, live.error().message));
    }
    const std::filesystem::path liveFile = DrawDatabasePath(programFolder);
    Handle source = OpenKeyed(liveFile, SQLITE_OPEN_READONLY);
    if (!source) return std::unexpected(Error(MaintenanceError::Kind::CannotReadStore, "cannot open " + liveFile.string()));

    // Through a link to the file it names, as every other writer writes; a pipe or a device
    // cannot hold a database that the engine writes page by page, so it is refused.
    const auto file = FileToReplace(target);
    if (!file) return std::unexpected(Error(MaintenanceError::Kind::CannotWriteFile, file.error()));
    RemoveLeftoverTemporaries(*file, kBackupMarker);
    const std::filesystem::path temporary = OwnTemporaryName(*file, kBackupMarker);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    auto fail = [&](std::string detail) {
        std::filesystem::remove(temporary, ignored);
        return std::unexpected(Error(MaintenanceError::Kind::CannotWriteFile, std::move(detail)));
    };
    {
        Handle destination = OpenKeyed(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!destination) return fail("cannot create " + temporary.string());
        // One step over every page: the source is read under one read transaction.
        sqlite3_backup* backup = sqlite3_backup_init(destination.get(), "main", source.get(), "main");
        if (backup == nullptr) return fail(std::string("cannot copy the drawings: ") + sqlite3_errmsg(destination.get()));
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
            return fail(std::string("cannot copy the drawings: ") + sqlite3_errmsg(destination.get()));
        }
    }
    if (auto flushed = FlushFileToDisk(temporary); !flushed) return fail(flushed.error());
    if (auto renamed = RenameDurably(temporary, *file); !renamed) return fail(renamed.error());
    return {};
}

MaintenanceResult<void> CheckDrawDatabaseFile(const std::filesystem::path& file) {
    auto refuse = [&](std::string_view why) {
        return std::unexpected(Error(MaintenanceError::Kind::NotADrawingDatabase, file.string() + ": " + std::string(why)));
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::unexpected(Error(MaintenanceError::Kind::CannotReadFile, "cannot read " + file.string()));
    }
    Handle handle = OpenKeyed(file, SQLITE_OPEN_READONLY);
    if (!handle) return refuse("not a database with the drawing database's password");
    if (!HasColumns(handle.get(), "FL_leixing", {"cpid", "cpname", "country", "from", "match", "powerball"})) {
        return refuse("no game table FL_leixing with its columns");
    }
    if (!HasColumns(handle.get(), "FL_Issue", {"cpid", "lotissue", "result", "result2", "result3"})) {
        return refuse("no drawing table FL_Issue with its columns");
    }
    if (!PassesQuickCheck(handle.get())) return refuse("damaged or incomplete");
    return {};
}

MaintenanceResult<void> RestoreDrawDatabase(const std::filesystem::path& programFolder,
                                            const std::filesystem::path& backup) {
    const std::filesystem::path live = DrawDatabasePath(programFolder);
    std::error_code error;
    std::filesystem::create_directories(live.parent_path(), error);
    // The copy beside the live store is what gets checked and installed, so the file that
    // was checked is the file that takes the live store's place.
    // Named as a store being created is named: a killed restore's copy goes at the next
    // start of the program or of the tool, as a killed creation's does.
    const std::filesystem::path temporary = OwnTemporaryName(live, kNewStoreMarker);
    RemoveLeftoverTemporaries(live, kNewStoreMarker);
    std::filesystem::remove(temporary, error);
    // The fixed name earlier versions used.
    std::filesystem::remove(Beside(live, ".restore-tmp"), error);
    auto fail = [&](MaintenanceError failure) {
        std::filesystem::remove(temporary, error);
        return std::unexpected(std::move(failure));
    };
    if (!std::filesystem::is_regular_file(backup, error)) {
        return std::unexpected(Error(MaintenanceError::Kind::CannotReadFile, "cannot read " + backup.string()));
    }
    if (auto copied = CopyFileDurably(backup, temporary); !copied) {
        const bool readable = ::access(backup.c_str(), R_OK) == 0;
        return fail(Error(readable ? MaintenanceError::Kind::CannotWriteFile : MaintenanceError::Kind::CannotReadFile,
                          copied.error()));
    }
    if (auto checked = CheckDrawDatabaseFile(temporary); !checked) {
        std::string why = checked.error().detail.substr(temporary.string().size());
        return fail(Error(MaintenanceError::Kind::NotADrawingDatabase, backup.string() + why));
    }
    if (std::filesystem::exists(live, error)) {
        // Opening rolls back a transaction a killed writer left in the journal, so the undo
        // copy is whole. A store that cannot be opened is replaced all the same.
        (void)Database::Open(live, kDrawDatabasePassword, Database::OpenMode::MustExist);
        if (auto kept = KeepPreviousStore(live, BeforeRestorePath(programFolder)); !kept) return fail(kept.error());
    }
    if (auto renamed = RenameDurably(temporary, live); !renamed) {
        return fail(Error(MaintenanceError::Kind::CannotWriteFile, renamed.error()));
    }
    return {};
}

}  // namespace tesseron
