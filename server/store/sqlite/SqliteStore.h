#pragma once
// The embedded engine: one SQLite file in WAL mode with full syncs, one connection, and a
// transaction per request taken under one lock (BEGIN IMMEDIATE also holds off other
// processes on the same file). The schema's version is the file's user_version.

#include <mutex>
#include <string>

#include "server/store/Store.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace server {

class SqliteStore : public Store {
public:
    /// Opens or creates the file (":memory:" keeps it in memory) and brings its schema up to
    /// date; throws DatabaseError.
    explicit SqliteStore(const std::string& path);

    [[nodiscard]] const char* engine() const override { return "SQLite"; }

protected:
    void RunWrite(const Transaction& work) override { InTransaction("BEGIN IMMEDIATE", work); }
    void RunRead(const Transaction& work) override { InTransaction("BEGIN", work); }

private:
    void InTransaction(const char* begin, const Transaction& work);

    std::mutex mutex_;
    SqliteDatabase db_;
};

}  // namespace server
