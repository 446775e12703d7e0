#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches SQL
// as a bound parameter; a failure throws DatabaseError with SQLite's message.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/store/DatabaseError.h"
#include "server/store/SqlSession.h"

namespace server {

class SqliteStatement : public SqlRow {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement() override;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    /// Binds the statement's parameters $1, $2, … from the values, in order.
    void BindAll(std::initializer_list<SqlValue> values);
    /// Advances to the next row; false when there is none.
    bool Step();
    /// Makes the statement ready to run again.
    void Reset();

    [[nodiscard]] std::int64_t Int(int column) const override;
    [[nodiscard]] std::string Text(int column) const override;
    [[nodiscard]] bool IsNull(int column) const override;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    std::vector<int> slots_;  ///< the bind index of $1, $2, …
};

class SqliteDatabase : public SqlSession {
public:
    /// Opens (creating when missing) the database file; throws DatabaseError.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    /// Runs SQL text without parameters (schema, pragmas, transaction control).
    void Exec(const char* sql);
    /// Ends an open transaction without applying it; never throws.
    void Rollback() noexcept;

    void Query(std::string_view sql, std::initializer_list<SqlValue> params, const RowReader& row) override;
    /// On a local file there is nothing to gain by waiting: it runs at once.
    void Queue(std::string_view sql, std::initializer_list<SqlValue> params, RowReader row) override {
        Query(sql, params, row);
    }

private:
    // Cleared before the connection closes (the statements belong to it).
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, SqliteStatement, TextHash, std::equal_to<>> prepared_;
};

}  // namespace server
