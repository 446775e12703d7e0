#include "engine/prefs/Preferences.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/WalCheckpointer.h"
#include "engine/util/Format.h"

namespace engine {

namespace {

// Pages (1 KiB; 4 KiB in a store made before pages were small) the write-ahead log grows by
// before the worker moves it into the database.
// The commit after a whole copy starts the log afresh, and that start waits on one disk sync of
// the log's header: a larger step means fewer of them.
constexpr int kCheckpointPages = 1000;
// Should commits outrun the worker for long (the log is only started afresh once it has been
// copied whole), the commit that finds the log this long waits for the worker and copies the log
// itself: a pause, but only when the disk has fallen far behind, and the log stays bounded.
constexpr int kLogLimitPages = 4 * kCheckpointPages;

/// Moves a file and its log files aside; an error text when the file itself could not be moved.
std::string MoveAside(const std::filesystem::path& file, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(file, to, ec);
    if (ec) {
        return ec.message();
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path part = file;
        part += suffix;
        std::filesystem::path moved = to;
        moved += suffix;
        if (std::filesystem::exists(part, ec)) {
            std::filesystem::rename(part, moved, ec);
        }
    }
    return {};
}

}  // namespace

std::filesystem::path Preferences::DamagedName(const std::filesystem::path& file, std::int64_t wallMillis) {
    const std::time_t seconds = static_cast<std::time_t>(wallMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path name = file;
    name += std::string(".damaged-") + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) {
        name = file;
        name += std::string(".damaged-") + stamp + "-" + std::to_string(n);
    }
    return name;
}

Preferences::Preferences(std::filesystem::path file, Log& log, std::int64_t wallMillis, bool writeAheadLog)
    : log_(log), writeAheadLog_(writeAheadLog) {
    if (!file.empty()) {
        OpenFile(file, wallMillis);
    }
}

Preferences::~Preferences() = default;

void Preferences::OpenFile(const std::filesystem::path& file, std::int64_t wallMillis) {
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    SqliteStore::Opened opened = SqliteStore::Open(file, writeAheadLog_);
    if (opened.problem == SqliteStore::Problem::None) {
        Use(std::move(opened), file);
        return;
    }
    if (opened.problem == SqliteStore::Problem::Damaged) {
        const std::filesystem::path aside = DamagedName(file, wallMillis);
        if (const std::string why = MoveAside(file, aside); !why.empty()) {
            log_.Error(
                Format("Preferences: the store \"{0}\" cannot be read ({1}) nor moved aside ({2}); "
                       "preferences are kept in memory only and nothing can be saved",
                       file.string(), opened.error, why));
            return;
        }
        log_.Error(
            Format("Preferences: the store \"{0}\" cannot be read ({1}); it is kept as \"{2}\" and a new "
                   "store is started",
                   file.string(), opened.error, aside.string()));
        opened = SqliteStore::Open(file, writeAheadLog_);
        if (opened.problem == SqliteStore::Problem::None) {
            Use(std::move(opened), file);
            return;
        }
    }
    // Unwritable: what the file holds is still the player's progress.
    const std::string writeError = opened.error;
    SqliteStore::Opened read = SqliteStore::Read(file);
    const bool exists = std::filesystem::exists(file, ignored);
    // An empty file is one this run could not set up (a full disk): why is the write's error.
    const bool holdsSomething = exists && std::filesystem::file_size(file, ignored) > 0;
    if (read.problem == SqliteStore::Problem::None && exists) {
        readOnly_ = true;
        Use(std::move(read), file);
        log_.Error(
            Format("Preferences: the store \"{0}\" cannot be written ({1}); the saved progress is read, "
                   "but progress cannot be saved",
                   file.string(), writeError));
        return;
    }
    log_.Error(
        Format("Preferences: cannot open the store \"{0}\" ({1}); preferences are kept in memory only and "
               "progress cannot be saved",
               file.string(), holdsSomething ? read.error : writeError));
}

void Preferences::Use(SqliteStore::Opened opened, const std::filesystem::path& file) {
    if (!opened.rebuilt.empty()) {
        log_.Warning(
            Format("Preferences: the store \"{0}\" had a damaged index ({1}); it was rebuilt from the "
                   "stored values",
                   file.string(), opened.rebuilt));
    }
    values_ = std::move(opened.values);
    for (const auto& key : opened.skipped) {
        log_.Warning(Format("Preferences: the stored value of \"{0}\" cannot be read and is ignored", key));
    }
    store_ = std::move(opened.store);
    if (store_ && writeAheadLog_) {
        checkpoint_ = std::make_unique<WalCheckpointer>(file, log_);
        store_->OnLogGrown([this](int pages) {
            // Once per step of growth: a worker that is still copying is not asked again and again.
            const bool grownAStep = pages / kCheckpointPages > logPages_ / kCheckpointPages;
            logPages_ = pages;
            if (grownAStep && pages < kLogLimitPages) {
                checkpoint_->Request();
            }
        });
    }
}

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

std::optional<PrefKind> Preferences::KindOf(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    switch (found->second.index()) {
        case 0:
            return PrefKind::Int;
        case 1:
            return PrefKind::Float;
        default:
            return PrefKind::String;
    }
}

PrefValues Preferences::Values() const {
    std::lock_guard lock(mutex_);
    return values_;
}

namespace {
/// The same kind and the same stored value (floats bit for bit, so that -0 is not 0).
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (const float* x = std::get_if<float>(&a)) {
        const float* y = std::get_if<float>(&b);
        return y != nullptr && std::memcmp(x, y, sizeof(float)) == 0;
    }
    return a == b;
}
}  // namespace

void Preferences::Put(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    const auto known = values_.find(key);
    if (known != values_.end() && SameValue(known->second, value)) {
        return;  // the store holds it, or holds it once the pending write lands: nothing to write
    }
    if (known != values_.end()) {
        known->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (const auto waiting = pending_.find(key); waiting != pending_.end()) {
        waiting->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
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

void Preferences::Set(std::string_view key, const PrefValue& value) {
    if (const float* f = std::get_if<float>(&value)) {
        SetFloat(key, *f);  // refused when it cannot be stored
        return;
    }
    Put(key, value);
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
    SqliteStore::WriteError error;
    bool saved = true;
    bool wasFailing = false;
    std::function<void()> notify;
    {
        std::lock_guard lock(mutex_);
        if (readOnly_) {
            // Said once when the store was opened; the values live on in memory.
            const bool quiet = pending_.empty() && !pendingDeleteAll_;
            pending_.clear();
            pendingDeleteAll_ = false;
            return quiet;
        }
        if (pending_.empty() && !pendingDeleteAll_) {
            return true;
        }
        saved = !store_ || store_->Write(pendingDeleteAll_, pending_, error);
        if (saved) {
            pending_.clear();
            pendingDeleteAll_ = false;
        }
        if (checkpoint_ && logPages_ >= kLogLimitPages) {
            checkpoint_->WaitIdle();
            if (store_->CheckpointNow()) {
                logPages_ = 0;
            }
        }
        wasFailing = std::exchange(failing_, !saved);
        if (saved && store_) {
            notify = committed_;
        }
    }
    // Logged outside the lock (a log listener may read preferences), once per run of
    // failures: the engine retries at the end of every frame.
    if (!saved && !wasFailing) {
        log_.Error(
            error.lasting
                ? Format("Preferences: saving failed ({0}); the store cannot be written again in this run, "
                         "so what is played from now on is not saved",
                         error.text)
                : Format("Preferences: saving failed ({0}); the changes are kept for the next save",
                         error.text));
    } else if (saved && wasFailing) {
        log_.Info("Preferences: saved again after the earlier failure");
    }
    if (notify) {
        notify();
    }
    return saved;
}

void Preferences::Checkpoint() {
    if (checkpoint_) {
        checkpoint_->Request();
    }
}

void Preferences::OnCommitted(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    committed_ = std::move(listener);
}

bool Preferences::HasPendingChanges() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty() || pendingDeleteAll_;
}

bool Preferences::persistent() const {
    return store_ != nullptr || readOnly_;
}

bool Preferences::writable() const {
    return store_ != nullptr;
}

}  // namespace engine
