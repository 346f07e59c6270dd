#include "maintenance/core/DrawDatabaseBackup.h"

#include "common/LeftoverFiles.h"
#include "common/ReplaceFile.h"
#include "data/core/DrawDatabase.h"
#include "data/core/DrawingOrder.h"
#include "data/core/StoreCreation.h"

#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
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
    // The wait is set before the first read, which would otherwise fail at once during
    // another process's commit.
    sqlite3_busy_timeout(raw, static_cast<int>(kStoreBusyTimeout.count()));
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) return nullptr;
    return handle;
}

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The rows of a statement on the raw handle, every value as the store holds it.
std::optional<RecordSet> RowsOf(sqlite3* handle, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    std::vector<std::string> columns;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        columns.emplace_back(sqlite3_column_name(statement, column));
    }
    std::vector<std::vector<SqlValue>> rows;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<SqlValue> row;
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
                    break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(statement, column)); break;
                case SQLITE_NULL: row.emplace_back(std::monostate{}); break;
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                    row.emplace_back(std::string(text != nullptr ? text : "",
                                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    if (status != SQLITE_DONE) return std::nullopt;
    return RecordSet(std::move(columns), std::move(rows));
}

// Words of a table's CREATE statement that add a rule every later write would have to pass
// (or that change how rows are found): none of them is in the program's own schema, and a
// store with them takes an import or an update and then refuses or mangles it. Quoted
// names are skipped, so a column called "check" is no keyword.
constexpr std::array<std::string_view, 12> kForeignRuleWords{"check",      "unique",  "references", "foreign",
                                                             "generated",  "collate", "without",    "strict",
                                                             "constraint", "not",     "on",         "as"};

std::optional<std::string> ForeignRuleWord(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '"' || c == '\'' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const auto end = sql.find(close, i + 1);
            if (end == std::string_view::npos) return std::string(sql.substr(i));
            i = end + 1;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t end = i;
            while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_')) ++end;
            const std::string word = Lowered(std::string(sql.substr(i, end - i)));
            if (std::ranges::find(kForeignRuleWords, word) != kForeignRuleWords.end()) return word;
            i = end;
            continue;
        }
        ++i;
    }
    return std::nullopt;
}

// Why `table` is not the table the program expects; nullopt when it is. It must be a real
// table (not a view) with exactly the expected columns, none of them required,
// no rules of its own, `key` (if any) as its one integer key and no unique index.
std::optional<std::string> TableProblem(sqlite3* handle, const std::string& table,
                                        std::initializer_list<const char*> expected, const char* key) {
    const auto kinds =
        RowsOf(handle, "SELECT type, sql FROM sqlite_master WHERE name = '" + table + "' COLLATE NOCASE");
    if (!kinds || kinds->IsEmpty()) return "no table " + table;
    RecordSet found = *kinds;
    found.MoveFirst();
    if (Lowered(found.Text("type")) != "table") return table + " is a " + found.Text("type") + ", not a table";
    if (const auto word = ForeignRuleWord(found.Text("sql")))
        return table + " carries a rule of its own (" + *word + ")";

    auto columns = RowsOf(handle, "PRAGMA table_info(\"" + table + "\")");
    if (!columns) return "cannot read the columns of " + table;
    std::vector<std::string> names;
    for (columns->MoveFirst(); !columns->IsEof(); columns->MoveNext()) {
        const std::string name = Lowered(columns->Text("name"));
        names.push_back(name);
        if (columns->Number("notnull") != 0) return table + "." + name + " may not be empty";
        const bool isKey = key != nullptr && name == key;
        if (isKey && (columns->Number("pk") != 1 || Lowered(columns->Text("type")) != "integer")) {
            return table + "." + name + " is not the table's integer key";
        }
        if (!isKey && columns->Number("pk") != 0) return table + "." + name + " is a key the program does not use";
    }
    std::vector<std::string> wanted;
    for (const char* name : expected) wanted.push_back(Lowered(name));
    std::ranges::sort(names);
    std::ranges::sort(wanted);
    if (names != wanted) return "no " + table + " with exactly its columns";

    auto indexes = RowsOf(handle, "PRAGMA index_list(\"" + table + "\")");
    if (!indexes) return "cannot read the indexes of " + table;
    for (indexes->MoveFirst(); !indexes->IsEof(); indexes->MoveNext()) {
        const std::string index = indexes->Text("name");
        if (indexes->Number("unique") != 0)
            return "the index " + index + " refuses drawings or games that share a value";
        if (indexes->Number("partial") != 0) return "the index " + index + " has a condition";
        auto parts = RowsOf(handle, "PRAGMA index_xinfo(\"" + index + "\")");
        if (!parts) return "cannot read the index " + index;
        for (parts->MoveFirst(); !parts->IsEof(); parts->MoveNext()) {
            if (parts->Number("cid") == -2) return "the index " + index + " is over an expression";
            const std::string collation = Lowered(parts->Text("coll"));
            if (parts->Number("key") != 0 && collation != "binary" && collation != "nocase" && collation != "rtrim" &&
                collation != Lowered(kDrawingOrderCollation)) {
                return "the index " + index + " uses an unknown order " + parts->Text("coll");
            }
        }
    }
    return std::nullopt;
}

// Triggers act on every later write (one that deletes each drawing inserted passes every
// other check), and views stand for tables: neither belongs in the drawing database.
std::optional<std::string> TriggerOrView(sqlite3* handle) {
    auto rows = RowsOf(handle, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') ORDER BY name");
    if (!rows) return "cannot read the schema";
    if (rows->IsEmpty()) return std::nullopt;
    rows->MoveFirst();
    return "it holds the " + rows->Text("type") + " " + rows->Text("name");
}

// Every game row must be one the program accepts (GameOfRow's ranges): a pool of 70000 or
// a ticket of 0 would pass into every window.
std::optional<std::string> RefusedGame(sqlite3* handle) {
    auto rows = RowsOf(handle, "SELECT * FROM FL_leixing ORDER BY cpid");
    if (!rows) return "cannot read the games";
    for (rows->MoveFirst(); !rows->IsEof(); rows->MoveNext()) {
        if (auto game = GameOfRow(*rows); !game) return game.error();
    }
    return std::nullopt;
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

MaintenanceError Error(MaintenanceError::Kind kind, std::string detail) {
    return MaintenanceError{kind, std::move(detail)};
}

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
        if (error)
            return std::unexpected(Error(MaintenanceError::Kind::CannotWriteFile,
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
    if (!source)
        return std::unexpected(Error(MaintenanceError::Kind::CannotReadStore, "cannot open " + liveFile.string()));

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
        if (backup == nullptr)
            return fail(std::string("cannot copy the drawings: ") + sqlite3_errmsg(destination.get()));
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
        return std::unexpected(
            Error(MaintenanceError::Kind::NotADrawingDatabase, file.string() + ": " + std::string(why)));
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::unexpected(Error(MaintenanceError::Kind::CannotReadFile, "cannot read " + file.string()));
    }
    Handle handle = OpenKeyed(file, SQLITE_OPEN_READONLY);
    if (!handle) return refuse("not a database with the drawing database's password");
    if (!PassesQuickCheck(handle.get())) return refuse("damaged or incomplete");
    if (auto problem = TableProblem(handle.get(), "FL_leixing",
                                    {"cpid", "cpname", "country", "from", "match", "powerball"}, "cpid")) {
        return refuse("the game table: " + *problem);
    }
    if (auto problem =
            TableProblem(handle.get(), "FL_Issue", {"cpid", "lotissue", "result", "result2", "result3"}, nullptr)) {
        return refuse("the drawing table: " + *problem);
    }
    if (auto problem = TriggerOrView(handle.get())) return refuse(*problem);
    if (auto problem = RefusedGame(handle.get())) return refuse(*problem);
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
