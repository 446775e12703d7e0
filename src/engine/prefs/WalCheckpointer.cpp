#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Passes of one checkpoint: commits made while a pass copies are copied by the next one.
constexpr int kPasses = 8;

/// Copies the log into the database until it is copied whole (then the next commit starts it
/// afresh) or the passes are used up; the result of the last pass.
int CopyLog(sqlite3* db) {
    int result = SQLITE_OK;
    for (int pass = 0; pass < kPasses; ++pass) {
        int frames = 0;
        int copied = 0;
        result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
        if (result != SQLITE_OK || copied >= frames) {
            break;
        }
    }
    return result;
}

}  // namespace

WalCheckpointer::WalCheckpointer(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log), thread_([this] { Loop(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_all();
}

void WalCheckpointer::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_ && !requested_; });
}

int WalCheckpointer::completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void WalCheckpointer::Loop() {
    sqlite3* db = nullptr;
    bool reported = false;  // one line for a run of failures
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (!requested_) {
                break;
            }
            requested_ = false;
            running_ = true;
        }
        // A new connection knows the store keeps a log only once it has read the store's header.
        if (db == nullptr &&
            (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
             sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK)) {
            sqlite3_close(db);
            db = nullptr;
        }
        const int result = db != nullptr ? CopyLog(db) : SQLITE_CANTOPEN;
        if (result != SQLITE_OK && result != SQLITE_BUSY && !reported) {
            reported = true;
            log_.Warning("Preferences: the log could not be moved into the store (" +
                         std::string(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result)) +
                         "); it is kept and tried again later");
        } else if (result == SQLITE_OK) {
            reported = false;
        }
        {
            std::lock_guard lock(mutex_);
            ++completed_;
            running_ = false;
        }
        idle_.notify_all();
    }
    sqlite3_close(db);
}

}  // namespace engine
