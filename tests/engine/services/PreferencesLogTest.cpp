// The write-ahead log of the preferences is moved into the database by a worker, never by a
// commit; a process killed at any moment, even while the worker copies, loses nothing it
// committed.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class PreferencesLogTest : public ::testing::Test {
protected:
    /// Commits `commits` frames of about 4 KiB each, as a long session does.
    static void PlayFrames(Preferences& prefs, int commits) {
        const std::string board(4000, '2');
        for (int i = 0; i < commits; ++i) {
            prefs.SetString("board" + std::to_string(i % 50), board + std::to_string(i));
            prefs.SetInt("frame", i);
            ASSERT_TRUE(prefs.Commit());
        }
    }

    [[nodiscard]] std::uintmax_t StoreBytes() const {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file_, ec);
        return ec ? 0 : size;
    }

    support::TempDir dir_{"prefs-log"};
    std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(PreferencesLogTest, TheWorkerMovesTheLogIntoTheStore) {
    Log log;
    log.SetEcho(false);
    Preferences prefs(file_, log);
    PlayFrames(prefs, 1000);  // far past the size that asks for a checkpoint
    // Commits alone never copy the log; the worker does, a moment later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (StoreBytes() < 50 * 4000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(StoreBytes(), 50u * 4000u);
}

TEST_F(PreferencesLogTest, CommitsThatOutrunTheWorkerStillKeepTheLogBounded) {
    Log log;
    log.SetEcho(false);
    Preferences prefs(file_, log);
    PlayFrames(prefs, 3000);  // about 60 MiB of frames, as fast as the disk takes them
    std::filesystem::path wal = file_;
    wal += "-wal";
    EXPECT_LT(std::filesystem::file_size(wal), 28u << 20);
}

TEST_F(PreferencesLogTest, AKillWhileTheLogIsCopiedLosesNothingCommitted) {
    constexpr int kCommits = 600;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log log;
        log.SetEcho(false);
        Preferences prefs(file_, log);
        PlayFrames(prefs, kCommits);
        prefs.Checkpoint();
        prefs.SetInt("frame", -1);  // a frame that never commits
        _exit(0);                   // no clean close: the log stays as it is
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    Log log;
    log.SetEcho(false);
    Preferences prefs(file_, log);
    EXPECT_EQ(prefs.GetInt("frame"), kCommits - 1);
    for (int i = kCommits - 50; i < kCommits; ++i) {
        EXPECT_EQ(prefs.GetString("board" + std::to_string(i % 50)),
                  std::string(4000, '2') + std::to_string(i));
    }
}

}  // namespace
}  // namespace engine
