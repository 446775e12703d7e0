#pragma once
// The server's database: the schema, and the one way in — a transaction per request, taken
// under one lock, so a request applies whole or not at all and concurrent requests never
// lose each other's updates. Committed data is on disk before the answer leaves.

#include <filesystem>
#include <mutex>

#include "server/store/Database.h"

namespace server {

class Store {
public:
    /// Opens or creates the database and brings its schema up to date; throws DatabaseError.
    explicit Store(const std::filesystem::path& path);

    /// Runs work(Database&) in a write transaction and returns its value; an exception rolls
    /// the transaction back and goes on to the caller.
    template <class Work>
    decltype(auto) Write(Work&& work) {
        return InTransaction("BEGIN IMMEDIATE", work);
    }
    /// Runs work(Database&) on one consistent snapshot.
    template <class Work>
    decltype(auto) Read(Work&& work) {
        return InTransaction("BEGIN", work);
    }

private:
    template <class Work>
    decltype(auto) InTransaction(const char* begin, Work& work) {
        std::lock_guard lock(mutex_);
        db_.Exec(begin);
        try {
            decltype(auto) result = work(db_);
            db_.Exec("COMMIT");
            return result;
        } catch (...) {
            db_.Rollback();
            throw;
        }
    }

    std::mutex mutex_;
    Database db_;
};

}  // namespace server
