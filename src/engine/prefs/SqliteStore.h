#pragma once
// The database side of the preferences: one SQLite connection to prefs(key TEXT PRIMARY KEY,
// kind INTEGER, value) with its prepared statements. Opening reads every row at once and says
// why a file cannot serve: it cannot be written (a read-only folder, a full disk) or it cannot
// be read (damaged, or not a store of the game's). A store whose rows are sound but whose key
// index is not has its index rebuilt at open. Not thread-safe: the owner locks.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The value kinds of the store; the numbers are those of the kind column.
enum class PrefKind { Int = 1, Float = 2, String = 3 };

using PrefValue = std::variant<int, float, std::string>;
using PrefValues = std::map<std::string, PrefValue, std::less<>>;
/// Changes by key: a value to write, or none for a deletion.
using PrefChanges = std::map<std::string, std::optional<PrefValue>, std::less<>>;

class SqliteStore {
public:
    enum class Problem {
        None,
        Unwritable,  ///< the file may still be read
        Damaged,     ///< the file cannot be read as a store
    };

    struct Opened {
        std::unique_ptr<SqliteStore> store;  ///< null on a problem
        PrefValues values;
        std::vector<std::string> skipped;  ///< keys whose stored value cannot be read back
        Problem problem = Problem::None;
        std::string error;
        std::string rebuilt;  ///< what the check found, when the store's index was rebuilt from its rows
    };

    /// Why a commit failed.
    struct WriteError {
        std::string text;
        bool lasting = false;  ///< no later commit of this connection can succeed (read-only, moved, damaged)
    };

    /// Opens (or creates) the file for reading and writing and reads every row. Commits go to a
    /// write-ahead log, or else (writeAheadLog false) straight into the file, which is whole by
    /// itself after each of them.
    [[nodiscard]] static Opened Open(const std::filesystem::path& file, bool writeAheadLog = true);
    /// Reads every row of a file that cannot be written; store is null (nothing can be saved).
    [[nodiscard]] static Opened Read(const std::filesystem::path& file);

    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// One transaction: an optional wipe, then every change. False (rolled back) on failure.
    bool Write(bool deleteAll, const PrefChanges& changes, WriteError& error);
    /// Called after each commit with the number of pages in the write-ahead log. Commits never
    /// move the log into the database themselves: the owner has that done off the frame.
    void OnLogGrown(std::function<void(int pages)> listener);
    /// Moves the log into the database now, on the caller's thread, so that the next commit
    /// starts it afresh. False when another connection is copying it at this moment.
    bool CheckpointNow();

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqliteStore() = default;
    /// Opens with the flags (and the URI form of the file), then reads every row.
    [[nodiscard]] static Opened OpenWith(const std::string& name, int flags, bool writable, bool created,
                                         bool writeAheadLog = true);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, Statement& out);
    bool LoadAll(PrefValues& values, std::vector<std::string>& skipped);
    /// The integrity check's verdict ("ok" for a sound store); empty when it cannot run.
    [[nodiscard]] std::string Check();
    [[nodiscard]] WriteError LastWriteError() const;
    [[nodiscard]] Problem ProblemOfLastError() const;
    [[nodiscard]] std::string LastError() const;
    static bool Run(sqlite3_stmt* statement);
    bool Upsert(const std::string& key, const PrefValue& value);
    bool Erase(const std::string& key);

    sqlite3* db_ = nullptr;
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    std::function<void(int)> logGrown_;
};

}  // namespace engine
