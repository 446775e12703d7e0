#pragma once
// The shared engine: a PostgreSQL database that several server processes use at once. Each
// process keeps a small pool of connections; each request is one transaction in which the
// player's row is locked first, so requests for one player never interleave, whichever
// process serves them. A transaction that meets a deadlock or a serialization failure is run
// again, a few times at most. The schema's version is kept in the table schema_version.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Store.h"
#include "server/store/postgres/PgConnection.h"

namespace server {

class PostgresStore : public Store {
public:
    /// Connects to the libpq URI and brings the schema up to date; at most `connections`
    /// connections are open at once. Throws DatabaseError.
    PostgresStore(std::string uri, int connections);

    [[nodiscard]] const char* engine() const override { return "PostgreSQL"; }

protected:
    void RunWrite(const Transaction& work) override;
    void RunRead(const Transaction& work) override;

private:
    class Lease;
    void InTransaction(const char* begin, const Transaction& work, int attempts);

    std::string uri_;
    int connections_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    int open_ = 0;
};

}  // namespace server
