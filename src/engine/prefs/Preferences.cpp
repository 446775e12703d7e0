#include "engine/prefs/Preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/util/Format.h"

namespace engine {
namespace {

// The kind column: how the value column is to be read.
enum class Kind { Int = 1, Float = 2, String = 3 };

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace

// The database side: one connection and its prepared statements.
class Preferences::Store {
public:
    /// Null, with the reason in error, when the file cannot serve as the store.
    static std::unique_ptr<Store> Open(const std::filesystem::path& file, std::string& error) {
        auto store = std::unique_ptr<Store>(new Store());
        if (sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            error = store->db_ ? sqlite3_errmsg(store->db_) : "out of memory";
            return nullptr;
        }
        // Another process holding the store must not stall a frame for long: the commit fails
        // and the changes wait for the next frame.
        sqlite3_busy_timeout(store->db_, 100);
        // A write-ahead log keeps every commit safe from a crash or a kill of the game while a
        // commit costs no disk sync (only a power cut may lose the last moments of play).
        sqlite3_exec(store->db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(store->db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        Statement create;
        if (!store->Prepare("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value)",
                            create) ||
            !Run(create.get()) || !store->Prepare("BEGIN IMMEDIATE", store->begin_) ||
            !store->Prepare("COMMIT", store->commit_) || !store->Prepare("ROLLBACK", store->rollback_) ||
            !store->Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                            store->upsert_) ||
            !store->Prepare("DELETE FROM prefs WHERE key = ?1", store->erase_) ||
            !store->Prepare("DELETE FROM prefs", store->eraseAll_) ||
            !store->Prepare("SELECT key, kind, value FROM prefs", store->selectAll_)) {
            error = sqlite3_errmsg(store->db_);
            return nullptr;
        }
        return store;
    }

    ~Store() {
        begin_.reset();
        commit_.reset();
        rollback_.reset();
        upsert_.reset();
        erase_.reset();
        eraseAll_.reset();
        selectAll_.reset();
        sqlite3_close(db_);
    }

    /// Every stored row; rows that cannot be read back are reported through skipped.
    std::map<std::string, Value, std::less<>> LoadAll(std::vector<std::string>& skipped) {
        std::map<std::string, Value, std::less<>> values;
        sqlite3_stmt* s = selectAll_.get();
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            const auto kind = static_cast<Kind>(sqlite3_column_int64(s, 1));
            const int type = sqlite3_column_type(s, 2);
            if (kind == Kind::Int && type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    values.emplace(std::move(key), static_cast<int>(v));
                    continue;
                }
            } else if (kind == Kind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                const double v = sqlite3_column_double(s, 2);
                if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
                    values.emplace(std::move(key), static_cast<float>(v));
                    continue;
                }
            } else if (kind == Kind::String && type == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                values.emplace(
                    std::move(key),
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
                continue;
            }
            skipped.push_back(std::move(key));
        }
        sqlite3_reset(s);
        return values;
    }

    /// One transaction: an optional wipe, then every change. False (rolled back) on failure.
    bool Write(bool deleteAll, const std::map<std::string, std::optional<Value>, std::less<>>& changes,
               std::string& error) {
        if (!Run(begin_.get())) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        bool ok = !deleteAll || Run(eraseAll_.get());
        for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
            ok = it->second ? Upsert(it->first, *it->second) : Erase(it->first);
        }
        ok = ok && Run(commit_.get());
        if (!ok) {
            error = sqlite3_errmsg(db_);
            Run(rollback_.get());
        }
        return ok;
    }

private:
    Store() = default;

    bool Prepare(const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        const bool ok = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK;
        out.reset(statement);
        return ok;
    }

    static bool Run(sqlite3_stmt* statement) {
        const int result = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return result == SQLITE_DONE;
    }

    /// Binds a text; false when it is too long to store (it would otherwise be stored as NULL).
    static bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
        return text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
               sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }

    bool Upsert(const std::string& key, const Value& value) {
        sqlite3_stmt* s = upsert_.get();
        bool bound = BindText(s, 1, key);
        if (const int* i = std::get_if<int>(&value)) {
            bound = bound && sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int)) == SQLITE_OK &&
                    sqlite3_bind_int64(s, 3, *i) == SQLITE_OK;
        } else if (const float* f = std::get_if<float>(&value)) {
            bound = bound && sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float)) == SQLITE_OK &&
                    sqlite3_bind_double(s, 3, static_cast<double>(*f)) == SQLITE_OK;
        } else {
            bound = bound && sqlite3_bind_int(s, 2, static_cast<int>(Kind::String)) == SQLITE_OK &&
                    BindText(s, 3, std::get<std::string>(value));
        }
        if (!bound) {
            sqlite3_clear_bindings(s);
            return false;
        }
        return Run(s);
    }

    bool Erase(const std::string& key) {
        if (!BindText(erase_.get(), 1, key)) {
            sqlite3_clear_bindings(erase_.get());
            return false;
        }
        return Run(erase_.get());
    }

    sqlite3* db_ = nullptr;
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_, selectAll_;
};

Preferences::Preferences(std::filesystem::path file, Log& log) : log_(log) {
    if (file.empty()) {
        return;
    }
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::string error;
    store_ = Store::Open(file, error);
    if (!store_) {
        log_.Error(
            Format("Preferences: cannot open the store \"{0}\" ({1}); preferences are kept in memory only",
                   file.string(), error));
        return;
    }
    std::vector<std::string> skipped;
    values_ = store_->LoadAll(skipped);
    for (const auto& key : skipped) {
        log_.Warning(Format("Preferences: the stored value of \"{0}\" cannot be read and is ignored", key));
    }
}

Preferences::~Preferences() = default;

template <class T>
std::optional<T> Preferences::Read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    return Read<int>(key).value_or(defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(key).value_or(defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = Read<std::string>(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void Preferences::Put(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log_.Error(Format("Preferences: \"{0}\" not set, {1} is not a storable number", key, value));
        return;
    }
    Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool Preferences::Commit() {
    std::string error;
    bool saved = true;
    bool wasFailing = false;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty() && !pendingDeleteAll_) {
            return true;
        }
        saved = !store_ || store_->Write(pendingDeleteAll_, pending_, error);
        if (saved) {
            pending_.clear();
            pendingDeleteAll_ = false;
        }
        wasFailing = std::exchange(failing_, !saved);
    }
    // Logged outside the lock (a log listener may read preferences), once per run of
    // failures: the engine retries at the end of every frame.
    if (!saved && !wasFailing) {
        log_.Error(Format("Preferences: saving failed ({0}); the changes are kept for the next save", error));
    } else if (saved && wasFailing) {
        log_.Info("Preferences: saved again after the earlier failure");
    }
    return saved;
}

bool Preferences::HasPendingChanges() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty() || pendingDeleteAll_;
}

bool Preferences::persistent() const {
    return store_ != nullptr;
}

}  // namespace engine
