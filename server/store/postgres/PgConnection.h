#pragma once
// A thin owner of one libpq connection: statements prepared once per connection and run with
// bound parameters (sent in binary, never written into the text), results read as text. A
// failure throws DatabaseError with the server's message; a serialization failure or a
// deadlock throws DatabaseConflict.

#include <libpq-fe.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "server/store/DatabaseError.h"
#include "server/store/SqlSession.h"

namespace server {

class PgConnection : public SqlSession {
public:
    /// Connects to the libpq URI; throws DatabaseError.
    explicit PgConnection(const std::string& uri);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    /// Runs SQL text without parameters (schema, transaction control); it may hold several
    /// statements.
    void Exec(const char* sql);
    void Query(std::string_view sql, std::initializer_list<SqlValue> params, const RowReader& row) override;

    /// Ends an open transaction without applying it; never throws.
    void Rollback() noexcept;

    /// Whether the connection is open and outside any transaction.
    [[nodiscard]] bool Ready() const;
    /// Connects again (the statements are prepared anew); throws DatabaseError.
    void Reconnect();

private:
    [[noreturn]] void Fail(PGresult* result, const std::string& what);
    /// Frees the result, or throws with its error unless it is one of success.
    void Check(PGresult* result, const std::string& what);

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> prepared_;  ///< SQL → name
};

}  // namespace server
