#pragma once
// A thin owner of one libpq connection: statements prepared once per connection and run with
// bound parameters (sent in binary, never written into the text), results read as text. Inside
// a transaction, queued statements and the next one that is read (or the commit) go to the
// server together in one pipeline, so a request costs few round trips. A failure throws
// DatabaseError with the server's message; a serialization failure or a deadlock throws
// DatabaseConflict.

#include <libpq-fe.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    /// Runs SQL text without parameters (schema, transaction control) at once; it may hold
    /// several statements.
    void Exec(const char* sql);
    void Query(std::string_view sql, std::initializer_list<SqlValue> params, const RowReader& row) override;
    void Queue(std::string_view sql, std::initializer_list<SqlValue> params, RowReader row) override;

    /// Starts a transaction with `begin` ("BEGIN", or one with its isolation level), sent
    /// with the first statement.
    void Begin(const char* begin);
    /// Sends what is queued with the COMMIT; throws as Query does.
    void Commit();
    /// Ends an open transaction without applying it and drops what is queued; never throws.
    void Rollback() noexcept;

    /// Whether the connection is open and outside any transaction.
    [[nodiscard]] bool Ready() const;
    /// Connects again (the statements are prepared anew); throws DatabaseError.
    void Reconnect();

private:
    /// A statement waiting to be sent: its prepared name (none for transaction control) and
    /// its parameters, encoded.
    struct Pending {
        std::string name;
        std::string control;
        std::vector<std::string> values;
        RowReader row;
    };

    [[noreturn]] void Fail(PGresult* result, const std::string& what);
    /// Frees the result, or throws with its error unless it is one of success.
    void Check(PGresult* result, const std::string& what);
    /// The prepared statement's name, preparing it on first use.
    const std::string& Prepared(std::string_view sql, std::initializer_list<SqlValue> params);
    void Add(std::string_view sql, std::initializer_list<SqlValue> params, RowReader row);
    /// Sends everything queued in one pipeline and reads the results in order.
    void Flush();

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> prepared_;  ///< SQL → name
    std::vector<Pending> queued_;
};

}  // namespace server
