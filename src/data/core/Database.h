#pragma once
// Access to the two password-protected stores over SQLCipher's sqlite3 C API.
//
// Statements always take their values as bound parameters. A query returns a RecordSet: its
// rows read into memory with a cursor over them, which is what the windows walk (first,
// next, previous, move by n, begin and end tests, columns by name or position).
// Failures come back as values; nothing here throws.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace tesseron {

// A column value or a bound parameter.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

struct DatabaseError {
    std::string message;
    // Another process held the store for longer than the wait: nothing is wrong with the
    // file, and it must not be treated as damaged.
    bool busy = false;
};

template <typename T>
using DbResult = std::expected<T, DatabaseError>;

// Reading a value the way every store reader does: text as stored (numbers in decimal),
// numbers by the leading decimal value of their text.
std::string SqlValueText(const SqlValue& value);
double SqlValueNumber(const SqlValue& value);

class RecordSet {
public:
    RecordSet() = default;
    RecordSet(std::vector<std::string> columns, std::vector<std::vector<SqlValue>> rows);

    bool IsEmpty() const { return rows_.empty(); }
    std::size_t RecordCount() const { return rows_.size(); }
    bool IsBof() const { return position_ < 0; }
    bool IsEof() const { return position_ >= static_cast<long>(rows_.size()); }
    long Position() const { return position_; }

    void MoveFirst() { position_ = rows_.empty() ? 0 : 0; }
    void MoveLast() { position_ = static_cast<long>(rows_.size()) - 1; }
    void MoveNext() {
        if (!IsEof()) ++position_;
    }
    void MovePrevious() {
        if (!IsBof()) --position_;
    }
    // Moves by `rows` (negative: towards the first row); stops one step outside either end.
    void Move(long rows);
    void MoveTo(long position) {
        position_ = position;
        Move(0);
    }

    // Columns of the current row; an empty value outside the rows or for an unknown column.
    const SqlValue& Value(std::size_t column) const;
    const SqlValue& Value(std::string_view columnName) const;
    std::string Text(std::string_view columnName) const { return SqlValueText(Value(columnName)); }
    std::string Text(std::size_t column) const { return SqlValueText(Value(column)); }
    double Number(std::string_view columnName) const { return SqlValueNumber(Value(columnName)); }
    double Number(std::size_t column) const { return SqlValueNumber(Value(column)); }

    const std::vector<std::string>& Columns() const { return columns_; }
    const std::vector<std::vector<SqlValue>>& Rows() const { return rows_; }

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<SqlValue>> rows_;
    long position_ = 0;
};

// How long a statement waits for another process's write on the same store.
inline constexpr std::chrono::milliseconds kStoreBusyTimeout{5000};

class Database {
public:
    enum class OpenMode { MustExist, CreateIfMissing };

    // Opens the file with its key. A missing file (with MustExist), a wrong key or a file
    // that is not a database all fail here, never later on the first real query. Every
    // statement, the first read included, waits up to `busyTimeout` for another process's
    // write to end; a store still held after that is reported as busy, not as a wrong key.
    static DbResult<Database> Open(const std::filesystem::path& file, std::string_view key, OpenMode mode,
                                   std::chrono::milliseconds busyTimeout = kStoreBusyTimeout);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    DbResult<RecordSet> Query(std::string_view sql, const std::vector<SqlValue>& parameters = {}) const;
    // Runs a statement that returns no rows; the count of rows it changed.
    DbResult<int> Execute(std::string_view sql, const std::vector<SqlValue>& parameters = {}) const;
    // Several statements without parameters (schemas).
    DbResult<void> ExecuteScript(std::string_view sql) const;
    std::int64_t LastInsertId() const;

    // Runs `work` inside one transaction: committed when it returns success, rolled back
    // otherwise, so the stores never keep half of a change that belongs together.
    template <typename Work>
    DbResult<void> InTransaction(Work&& work) const {
        if (auto begun = Execute("BEGIN IMMEDIATE"); !begun) return std::unexpected(begun.error());
        DbResult<void> outcome = work();
        if (!outcome) {
            (void)Execute("ROLLBACK");
            return outcome;
        }
        if (auto committed = Execute("COMMIT"); !committed) {
            (void)Execute("ROLLBACK");
            return std::unexpected(committed.error());
        }
        return {};
    }

    const std::filesystem::path& File() const { return file_; }

private:
    Database(sqlite3* handle, std::filesystem::path file) : handle_(handle), file_(std::move(file)) {}
    sqlite3* handle_ = nullptr;
    std::filesystem::path file_;
};

}  // namespace tesseron
