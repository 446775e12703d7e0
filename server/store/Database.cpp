/*
 * Turns failing SQLite calls into DatabaseError exceptions and ties SQLite's handles to C++ object
 * lifetimes. A Statement is compiled in its constructor, then bound, then advanced with Step, and
 * the column readers look at the row Step has just reached. Statements borrow the connection, so
 * they must be destroyed before the Database that prepared them: sqlite3_close refuses to close
 * while one is still unfinalized.
 */
#include "server/store/Database.h"

#include <utility>

namespace server {

namespace {
// SQLite keeps only the message of the latest call on the connection, so this has to run before
// any other call on it.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}
}  // namespace

// If preparing fails, the destructor does not run, but SQLite has then set statement_ to null and
// there is nothing to release.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        Fail(db_, "Cannot prepare a statement");
    }
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

// The source is left with null, which sqlite3_finalize accepts as a no-op, so the statement is
// finalized once.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

void Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        Fail(db_, "Cannot bind a number");
    }
}

void Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's text may be gone by
    // the time Step runs.
    if (sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK) {
        Fail(db_, "Cannot bind a text");
    }
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        Fail(db_, "A statement failed");
    }
    return false;
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const {
    return static_cast<std::int64_t>(sqlite3_column_int64(statement_, column));
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length. Using it keeps zero bytes inside the text.
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// Ask this before Text or Int on the same column, because SQLite leaves the type undefined after a
// conversion. Text alone cannot tell NULL from an empty string.
bool Statement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message is built before closing because it belongs to the handle. A failed open can
        // still yield a handle, and the destructor will not run to close it.
        const std::string message = "Cannot open the database " + path.string() + ": " +
                                    (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
        sqlite3_close(db_);
        throw DatabaseError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw DatabaseError("SQL failed: " + text);
    }
}

void Database::Rollback() noexcept {
    // SQLite ends the transaction itself after some errors. Autocommit is then on again and there
    // is nothing left to roll back.
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

std::int64_t Database::LastInsertId() const {
    return static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_));
}

}  // namespace server
