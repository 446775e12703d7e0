#pragma once
// The server's database behind one interface, on either engine: SQLite in a file (the
// embedded default) or PostgreSQL at a libpq address, which several server processes share.
// Every request is one transaction: it applies whole or not at all, and the database keeps
// two requests for one player from interleaving, whichever process serves them. Committed
// data is on disk before the answer leaves.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "server/store/DatabaseError.h"
#include "server/store/Records.h"

namespace server {

class Store {
public:
    virtual ~Store() = default;

    /// Runs work(Records&) in one write transaction and returns its value; an exception rolls
    /// the transaction back and goes on to the caller. What the statements read is in place
    /// once this returns. After a conflict with another transaction the work runs again (a few
    /// times at most), so it must not act outside the database.
    template <class Work>
    auto Write(Work&& work) {
        return Run(work, &Store::RunWrite);
    }
    /// Runs work(Records&) on one consistent snapshot.
    template <class Work>
    auto Read(Work&& work) {
        return Run(work, &Store::RunRead);
    }

    /// "SQLite" or "PostgreSQL".
    [[nodiscard]] virtual const char* engine() const = 0;

protected:
    using Transaction = std::function<void(Records&)>;
    virtual void RunWrite(const Transaction& work) = 0;
    virtual void RunRead(const Transaction& work) = 0;

private:
    template <class Work>
    auto Run(Work& work, void (Store::*run)(const Transaction&)) {
        using Result = std::invoke_result_t<Work&, Records&>;
        if constexpr (std::is_void_v<Result>) {
            (this->*run)(work);
        } else {
            std::optional<Result> result;
            (this->*run)([&](Records& records) { result.emplace(work(records)); });
            return std::move(*result);
        }
    }
};

/// Whether a --db value names a PostgreSQL database (a postgresql:// or postgres:// URI).
[[nodiscard]] bool IsPostgresAddress(const std::string& location);

/// The database at `location`: a PostgreSQL URI, else an SQLite file (created when missing).
/// `connections` bounds how many requests use PostgreSQL at once. Brings the schema up to
/// date; throws DatabaseError.
[[nodiscard]] std::unique_ptr<Store> OpenStore(const std::string& location, int connections = 1);

/// The location as it may be shown or logged: a URI without its password.
[[nodiscard]] std::string DescribeLocation(const std::string& location);

}  // namespace server
