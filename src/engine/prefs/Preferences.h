#pragma once
// The game's key/value preferences: integers, floats and texts under case-sensitive keys,
// stored in SQLite (table prefs(key TEXT PRIMARY KEY, kind INTEGER, value)).
//
// A write is visible at once; Commit writes every change since the last commit in one
// transaction, so a crash loses at most the uncommitted changes and never half of them.
// The engine commits at the end of every frame and on pause and quit. Safe from any thread.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

class Preferences {
public:
    /// Opens (or creates) the store at file; an empty path keeps everything in memory.
    /// A store that cannot be opened is logged as an error and the game goes on in memory.
    Preferences(std::filesystem::path file, Log& log);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// A key stored as another kind reads as the default.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    /// Not-a-number and infinities are refused with a logged error (they cannot be stored).
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the changes since the last commit in one transaction. On failure the error is
    /// logged and the changes stay pending for the next commit. False on failure.
    bool Commit();
    /// Whether changes wait for a commit.
    [[nodiscard]] bool HasPendingChanges() const;
    /// Whether the values are backed by a database file.
    [[nodiscard]] bool persistent() const;

private:
    using Value = std::variant<int, float, std::string>;
    class Store;

    void Put(std::string_view key, Value value);
    template <class T>
    [[nodiscard]] std::optional<T> Read(std::string_view key) const;

    Log& log_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    // Changes since the last commit, by key: a value to write, or none for a deletion.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    bool failing_ = false;          // the last commit failed (reported once until a commit succeeds)
    std::unique_ptr<Store> store_;  // null when in memory only
};

}  // namespace engine
