#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches
// SQL as a bound parameter; a failure throws DatabaseError with SQLite's message.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    /// Binds the parameters from the first on, in order.
    template <class... Values>
    Statement& BindAll(const Values&... values) {
        int index = 0;
        (Bind(++index, values), ...);
        return *this;
    }
    void Bind(int index, std::int64_t value);
    void Bind(int index, int value) { Bind(index, static_cast<std::int64_t>(value)); }
    void Bind(int index, std::string_view value);
    void Bind(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const char* value) { Bind(index, std::string_view(value)); }

    /// Advances to the next row; false when there is none.
    bool Step();
    /// Runs a statement that returns no rows.
    void Run();

    [[nodiscard]] std::int64_t Int(int column) const;
    [[nodiscard]] std::string Text(int column) const;
    [[nodiscard]] bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
public:
    /// Opens (creating when missing) the database file; throws DatabaseError.
    explicit Database(const std::filesystem::path& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs SQL text without parameters (schema, pragmas, transaction control).
    void Exec(const char* sql);
    /// Ends an open transaction without applying it; never throws.
    void Rollback() noexcept;

    template <class... Values>
    [[nodiscard]] Statement Prepare(std::string_view sql, const Values&... values) {
        Statement statement(db_, sql);
        statement.BindAll(values...);
        return statement;
    }
    /// Runs one statement without rows, with its parameters.
    template <class... Values>
    void Run(std::string_view sql, const Values&... values) {
        Prepare(sql, values...).Run();
    }

    [[nodiscard]] std::int64_t LastInsertId() const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace server
