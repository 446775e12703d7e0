#include "server/store/sqlite/SqliteDatabase.h"

#include <utility>

namespace server {

namespace {
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}
}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement_, nullptr) != SQLITE_OK) {
        Fail(db_, "Cannot prepare a statement");
    }
    // Parameters are named $1, $2, …; SQLite numbers them by first appearance.
    for (int n = 1;; ++n) {
        const int slot = sqlite3_bind_parameter_index(statement_, ("$" + std::to_string(n)).c_str());
        if (slot == 0) {
            break;
        }
        slots_.push_back(slot);
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)), slots_(std::move(other.slots_)) {}

void SqliteStatement::BindAll(std::initializer_list<SqlValue> values) {
    if (values.size() != slots_.size()) {
        throw DatabaseError("A statement was given " + std::to_string(values.size()) + " values for " +
                            std::to_string(slots_.size()) + " parameters");
    }
    auto slot = slots_.begin();
    for (const SqlValue& value : values) {
        const int result = std::holds_alternative<std::int64_t>(value)
                               ? sqlite3_bind_int64(statement_, *slot, std::get<std::int64_t>(value))
                               : sqlite3_bind_text64(
                                     statement_, *slot, std::get<std::string_view>(value).data(),
                                     std::get<std::string_view>(value).size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (result != SQLITE_OK) {
            Fail(db_, "Cannot bind a value");
        }
        ++slot;
    }
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        Fail(db_, "A statement failed");
    }
    return false;
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::Int(int column) const {
    return static_cast<std::int64_t>(sqlite3_column_int64(statement_, column));
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

SqliteDatabase::SqliteDatabase(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = "Cannot open the database " + path + ": " +
                                    (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        throw DatabaseError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDatabase::~SqliteDatabase() {
    prepared_.clear();
    sqlite3_close(db_);
}

void SqliteDatabase::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw DatabaseError("SQL failed: " + text);
    }
}

void SqliteDatabase::Rollback() noexcept {
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteDatabase::Query(std::string_view sql, std::initializer_list<SqlValue> params,
                           const RowReader& row) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        found = prepared_.emplace(std::string(sql), SqliteStatement(db_, sql)).first;
    }
    SqliteStatement& statement = found->second;
    struct ResetAfter {
        SqliteStatement& statement;
        ~ResetAfter() { statement.Reset(); }
    } resetAfter{statement};
    statement.BindAll(params);
    while (statement.Step()) {
        if (row) {
            row(statement);
        }
    }
}

}  // namespace server
