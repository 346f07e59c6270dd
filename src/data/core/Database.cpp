/*
 * Wraps an SQLite connection opened with a key. Open checks the file, sets the key and a busy
 * wait, probes the schema to catch a wrong key, then registers the drawing-order collation.
 * Statement owns one prepared statement for the length of a call. Query reads every row into a
 * RecordSet, whose position moves over the rows, while Execute and ExecuteScript only report
 * success or the change count. Values travel as SqlValue, and SqlValueText and SqlValueNumber read
 * them loosely.
 */
#include "data/core/Database.h"

#include "common/NumberText.h"
#include "data/core/DrawingOrder.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <system_error>

namespace tesseron {

namespace {

// One shared empty value, returned by reference when a read falls outside the rows or columns;
// callers get a null value instead of a dangling reference.
const SqlValue& EmptyValue() {
    static const SqlValue empty;
    return empty;
}

// Adds the engine's message for the latest failure on the handle; without a handle the text is
// only `what`.
DatabaseError ErrorOf(sqlite3* handle, std::string_view what) {
    std::string message(what);
    if (handle != nullptr) {
        message += ": ";
        message += sqlite3_errmsg(handle);
    }
    return DatabaseError{message};
}

class Statement {
public:
    Statement(sqlite3* handle, std::string_view sql) : handle_(handle) {
        // Only the first statement in `sql` is compiled; any text after it is ignored.
        status_ = sqlite3_prepare_v2(handle, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Empty or comment-only SQL prepares with status OK but no statement, so both checks are
    // needed.
    bool Prepared() const { return status_ == SQLITE_OK && statement_ != nullptr; }
    sqlite3_stmt* Get() const { return statement_; }

    // Parameter i binds to placeholder i + 1, because SQLite counts from 1. SQLITE_TRANSIENT makes
    // SQLite copy the text, and binding stops at the first failure, such as more parameters than
    // placeholders.
    bool Bind(const std::vector<SqlValue>& parameters) {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const SqlValue& value = parameters[i];
            int status = SQLITE_OK;
            if (std::holds_alternative<std::monostate>(value)) {
                status = sqlite3_bind_null(statement_, index);
            } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
                status = sqlite3_bind_int64(statement_, index, *whole);
            } else if (const auto* real = std::get_if<double>(&value)) {
                status = sqlite3_bind_double(statement_, index, *real);
            } else {
                const auto& text = std::get<std::string>(value);
                status =
                    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            if (status != SQLITE_OK) return false;
        }
        return true;
    }

private:
    sqlite3* handle_;
    sqlite3_stmt* statement_ = nullptr;
    int status_ = SQLITE_ERROR;
};

SqlValue ColumnValue(sqlite3_stmt* statement, int column) {
    // The storage class is checked before reading, because the typed readers convert; the default
    // case takes both TEXT and BLOB as raw bytes.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
        case SQLITE_NULL: return std::monostate{};
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            const int size = sqlite3_column_bytes(statement, column);
            return std::string(text != nullptr ? text : "", static_cast<std::size_t>(size));
        }
    }
}

// SQLite passes lengths with strings that need not end in a NUL, so both are viewed by size.
int DrawingOrderCollation(void*, int leftSize, const void* left, int rightSize, const void* right) {
    return CompareDrawingLabels(std::string_view(static_cast<const char*>(left), static_cast<std::size_t>(leftSize)),
                                std::string_view(static_cast<const char*>(right), static_cast<std::size_t>(rightSize)));
}

// Folds only ASCII A-Z; every other byte must match exactly.
bool EqualIgnoringCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(left[i]) != lower(right[i])) return false;
    }
    return true;
}

// What the first read of a freshly opened file failing means. Only "not a database" is the
// engine's answer to a wrong key; a store held by another writer past the wait is busy, and
// anything else (an unreadable file, a full disk) is told with the engine's own words.
std::string FirstReadFailure(int status) {
    // Masking drops the extended part of the code, so every SQLITE_BUSY variant lands in the busy
    // case.
    switch (status & 0xff) {
        case SQLITE_NOTADB: return "wrong password or not a database: ";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the store is busy (another program is writing it; try again): ";
        default: return "cannot read ";
    }
}

}  // namespace

std::string SqlValueText(const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&value)) {
        // Whole doubles below 1e15 print with no fraction (3.0 gives "3"); others take the
        // shortest round-trip form, such as "2.5".
        if (std::floor(*real) == *real && std::fabs(*real) < 1e15) {
            return std::to_string(static_cast<std::int64_t>(*real));
        }
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return {};
}

double SqlValueNumber(const SqlValue& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    // Text is read by its leading value, so " 12abc" gives 12; null gives 0.
    if (const auto* text = std::get_if<std::string>(&value)) return LeadingValue(TrimBlanks(*text));
    return 0.0;
}

RecordSet::RecordSet(std::vector<std::string> columns, std::vector<std::vector<SqlValue>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

// The position is clamped to -1..count, one step outside the rows at either end: with 3 rows at
// position 2, Move(5) stops at 3.
void RecordSet::Move(long rows) {
    position_ += rows;
    const long count = static_cast<long>(rows_.size());
    if (position_ < -1) position_ = -1;
    if (position_ > count) position_ = count;
}

const SqlValue& RecordSet::Value(std::size_t column) const {
    if (IsBof() || IsEof() || column >= columns_.size()) return EmptyValue();
    return rows_[static_cast<std::size_t>(position_)][column];
}

// The first column whose name matches without regard to ASCII case wins; an unknown name reads
// like a null value.
const SqlValue& RecordSet::Value(std::string_view columnName) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (EqualIgnoringCase(columns_[i], columnName)) return Value(i);
    }
    return EmptyValue();
}

DbResult<Database> Database::Open(const std::filesystem::path& file, std::string_view key, OpenMode mode,
                                  std::chrono::milliseconds busyTimeout) {
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(file, error);
    if (!exists && mode == OpenMode::MustExist) {
        return std::unexpected(DatabaseError{"missing database file " + file.string()});
    }
    // A new file's folders are created here; a failure of that step shows up as the open failing.
    if (!exists) std::filesystem::create_directories(file.parent_path(), error);

    sqlite3* handle = nullptr;
    // CREATE is asked only when no regular file is there, so in MustExist mode no file can be
    // created.
    const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(file.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        DatabaseError failure = ErrorOf(handle, "cannot open " + file.string());
        sqlite3_close(handle);
        return std::unexpected(failure);
    }
    // The key goes on before any read, since every later page read depends on it.
    if (sqlite3_key(handle, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
        DatabaseError failure = ErrorOf(handle, "cannot set the key of " + file.string());
        sqlite3_close(handle);
        return std::unexpected(failure);
    }
    // Set before the first read: another process in the middle of a commit holds the file for
    // a moment, and this read must wait for it rather than fail.
    sqlite3_busy_timeout(handle, static_cast<int>(busyTimeout.count()));
    // A wrong key opens "fine"; the first read of the schema tells.
    if (const int read = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        read != SQLITE_OK) {
        DatabaseError failure = ErrorOf(handle, FirstReadFailure(read) + file.string());
        // The busy flag lets callers tell a wait that ran out from a wrong key or a broken file.
        failure.busy = (read & 0xff) == SQLITE_BUSY || (read & 0xff) == SQLITE_LOCKED;
        sqlite3_close(handle);
        return std::unexpected(failure);
    }
    // Collations belong to a connection, so each handle needs this before any SQL that names the
    // drawing order runs.
    if (sqlite3_create_collation_v2(handle, kDrawingOrderCollation, SQLITE_UTF8, nullptr, DrawingOrderCollation,
                                    nullptr) != SQLITE_OK) {
        DatabaseError failure = ErrorOf(handle, "cannot register the drawing order of " + file.string());
        sqlite3_close(handle);
        return std::unexpected(failure);
    }
    // The Database takes over the handle and closes it in its destructor.
    return Database(handle, file);
}

Database::Database(Database&& other) noexcept : handle_(other.handle_), file_(std::move(other.file_)) {
    // The moved-from object keeps a null handle, and closing a null handle is a no-op in SQLite.
    other.handle_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // The current connection is closed before the other's is taken; the self-check stops a
        // move onto itself from closing its own handle.
        sqlite3_close(handle_);
        handle_ = other.handle_;
        file_ = std::move(other.file_);
        other.handle_ = nullptr;
    }
    return *this;
}

Database::~Database() { sqlite3_close(handle_); }

DbResult<RecordSet> Database::Query(std::string_view sql, const std::vector<SqlValue>& parameters) const {
    Statement statement(handle_, sql);
    if (!statement.Prepared()) return std::unexpected(ErrorOf(handle_, "cannot prepare query"));
    if (!statement.Bind(parameters)) return std::unexpected(ErrorOf(handle_, "cannot bind parameters"));
    // Column names are taken before stepping; a statement without a result gives no columns and no
    // rows.
    const int columnCount = sqlite3_column_count(statement.Get());
    std::vector<std::string> columns;
    for (int column = 0; column < columnCount; ++column) {
        columns.emplace_back(sqlite3_column_name(statement.Get(), column));
    }
    std::vector<std::vector<SqlValue>> rows;
    for (;;) {
        const int status = sqlite3_step(statement.Get());
        if (status == SQLITE_DONE) break;
        // On a step error the rows gathered so far are dropped with the statement.
        if (status != SQLITE_ROW) return std::unexpected(ErrorOf(handle_, "query failed"));
        std::vector<SqlValue> row;
        row.reserve(static_cast<std::size_t>(columnCount));
        for (int column = 0; column < columnCount; ++column) row.push_back(ColumnValue(statement.Get(), column));
        rows.push_back(std::move(row));
    }
    return RecordSet(std::move(columns), std::move(rows));
}

DbResult<int> Database::Execute(std::string_view sql, const std::vector<SqlValue>& parameters) const {
    Statement statement(handle_, sql);
    if (!statement.Prepared()) return std::unexpected(ErrorOf(handle_, "cannot prepare statement"));
    if (!statement.Bind(parameters)) return std::unexpected(ErrorOf(handle_, "cannot bind parameters"));
    int status = sqlite3_step(statement.Get());
    while (status == SQLITE_ROW) status = sqlite3_step(statement.Get());
    if (status != SQLITE_DONE) return std::unexpected(ErrorOf(handle_, "statement failed"));
    // This counts rows changed by the latest INSERT, UPDATE or DELETE on the connection; other
    // statements leave the earlier count.
    return sqlite3_changes(handle_);
}

DbResult<void> Database::ExecuteScript(std::string_view sql) const {
    // The copy supplies the terminating NUL that sqlite3_exec needs.
    const std::string text(sql);
    char* message = nullptr;
    // Statements run in order and stop at the first error; earlier ones stay applied unless the
    // script opens its own transaction.
    if (sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        DatabaseError failure{message != nullptr ? message : "script failed"};
        sqlite3_free(message);
        return std::unexpected(failure);
    }
    return {};
}

// Rowid of the latest successful insert on this connection, or 0 if there was none.
std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(handle_); }

}  // namespace tesseron
