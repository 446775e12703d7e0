#pragma once
// The game's key/value preferences: integers, floats and texts under case-sensitive keys,
// stored in SQLite (table prefs(key TEXT PRIMARY KEY, kind INTEGER, value)).
//
// A write is visible at once; Commit writes every change since the last commit in one
// transaction, so a crash loses at most the uncommitted changes and never half of them. A write
// of the value a key already holds is no change, and a frame without changes commits nothing.
// The engine commits at the end of every frame and on pause and quit. Commits go to a
// write-ahead log; a worker moves the log into the database when it has grown, and at pause
// and quit, so that no commit waits on it. Where there are no threads (the page), commits go
// straight into the file instead, which is whole after each of them. Safe from any thread.
//
// A store that cannot be written (a read-only folder, a full disk) is still read: the player
// sees his progress, and the log says that nothing new can be saved. A store that cannot be
// read is moved aside under a dated name and a new one is started.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/SqliteStore.h"

namespace engine {

class Log;
class WalCheckpointer;

class Preferences {
public:
    /// Opens (or creates) the store at file; an empty path keeps everything in memory.
    /// wallMillis (milliseconds since 1970) dates the name under which a damaged store is kept.
    /// writeAheadLog false: no log and no worker (see above).
    Preferences(std::filesystem::path file, Log& log, std::int64_t wallMillis = 0, bool writeAheadLog = true);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// A key stored as another kind reads as the default.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// The kind a key is stored as; none when the key is missing.
    [[nodiscard]] std::optional<PrefKind> KindOf(std::string_view key) const;
    /// Every key and its value, as a reader sees them now.
    [[nodiscard]] PrefValues Values() const;

    void SetInt(std::string_view key, int value);
    /// Not-a-number and infinities are refused with a logged error (they cannot be stored).
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// Sets a value of any kind, as SetInt, SetFloat or SetString would.
    void Set(std::string_view key, const PrefValue& value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the changes since the last commit in one transaction. On failure the error is
    /// logged and the changes stay pending for the next commit. False on failure; a store that
    /// cannot be written fails every commit that has changes (they live on in memory only).
    bool Commit();
    /// Has the write-ahead log moved into the database on the worker; returns at once.
    void Checkpoint();
    /// Called (outside the lock, on the committing thread) after every commit that saved
    /// changes to the file: the page copies the file to the browser's storage then.
    void OnCommitted(std::function<void()> listener);
    /// Whether changes wait for a commit.
    [[nodiscard]] bool HasPendingChanges() const;
    /// Whether the values are backed by a database file (written to, or only read).
    [[nodiscard]] bool persistent() const;
    /// Whether changes reach the file.
    [[nodiscard]] bool writable() const;

    /// The name under which a damaged store at file is kept: "<file>.damaged-YYYYMMDD-HHMMSS" (UTC).
    [[nodiscard]] static std::filesystem::path DamagedName(const std::filesystem::path& file,
                                                           std::int64_t wallMillis);

private:
    void OpenFile(const std::filesystem::path& file, std::int64_t wallMillis);
    /// Takes the values of an opened store, and the store itself when it can be written.
    void Use(SqliteStore::Opened opened, const std::filesystem::path& file);
    void Put(std::string_view key, PrefValue value);
    template <class T>
    [[nodiscard]] std::optional<T> Read(std::string_view key) const;

    Log& log_;
    mutable std::mutex mutex_;
    PrefValues values_;
    PrefChanges pending_;  // changes since the last commit
    bool pendingDeleteAll_ = false;
    const bool writeAheadLog_;
    std::function<void()> committed_;
    bool failing_ = false;                // the last commit failed (reported once until a commit succeeds)
    bool readOnly_ = false;               // read from a file that cannot be written
    int logPages_ = 0;                    // in the write-ahead log after the last commit
    std::unique_ptr<SqliteStore> store_;  // null when in memory or read only
    std::unique_ptr<WalCheckpointer> checkpoint_;  // with store_
};

}  // namespace engine
