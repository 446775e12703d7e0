/*
 * Runs a typed key-value store against a real SQLite file in a temporary folder. Setters change
 * what the same object reads back at once, and Commit carries the pending changes to the file. A
 * further run of the game is played by building another Preferences on the same path, so whatever
 * that object returns must have come from the file. Damage, locks and missing permissions are
 * produced on disk or through a second SQLite connection. The captured log is checked too, often
 * by counting lines, because a failure has to be told once and in the right words.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include "engine/log/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The members depend on their order: capture_ is built on log_ and file_ on dir_, so each must
// follow the one it uses. The "data" folder is not made here; a first Open() has to create it, and
// tests that plant something at the path create it themselves.
class PreferencesTest : public ::testing::Test {
protected:
    // Gives an independent object on the same path each time. It may live beside one that is still
    // open, which is how tests look at the file behind the back of an object with pending changes.
    std::unique_ptr<Preferences> Open() { return std::make_unique<Preferences>(file_, log_); }

    Log log_;
    support::LogCapture capture_{log_};
    support::TempDir dir_{"prefs"};
    std::filesystem::path file_ = dir_ / "data" / "prefs.sqlite";
};

TEST_F(PreferencesTest, ValuesOfEveryKindSurviveAReopen) {
    // A quote, a bracket, a line break and non-ASCII letters would break or alter a statement that
    // had the text pasted into it. It is used both as a value and as a key, since both end up in
    // SQL.
    const std::string awkward = "'); DROP TABLE prefs; --\n\"quoted\" 中文";
    {
        auto prefs = Open();
        EXPECT_TRUE(prefs->persistent());
        prefs->SetInt("MAXSCORE", 4096);
        prefs->SetInt("min", std::numeric_limits<int>::min());
        // 0.1f is not exactly one tenth and is compared exactly after the reopen, so the store
        // must give back the very same float, not a rounded decimal.
        prefs->SetFloat("volume", 0.1f);
        prefs->SetString("board", "2:4:8");
        prefs->SetString("empty", "");
        prefs->SetString("awkward", awkward);
        prefs->SetString(awkward, "key too");
        EXPECT_TRUE(prefs->Commit());
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("MAXSCORE"), 4096);
    EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs->GetString("board"), "2:4:8");
    EXPECT_TRUE(prefs->HasKey("empty"));
    // The default differs from the stored text, so an empty string that was lost or taken for a
    // missing key would show up here as "default".
    EXPECT_EQ(prefs->GetString("empty", "default"), "");
    EXPECT_EQ(prefs->GetString("awkward"), awkward);
    EXPECT_EQ(prefs->GetString(awkward), "key too");
    EXPECT_FALSE(capture_.HasAny(LogLevel::Error));
}

TEST_F(PreferencesTest, WritesAreVisibleAtOnceAndReachTheFileOnlyAtCommit) {
    auto prefs = Open();
    prefs->SetInt("coins", 10);
    EXPECT_EQ(prefs->GetInt("coins"), 10);
    EXPECT_TRUE(prefs->HasPendingChanges());
    // The second object knows only the file, so the pending value must be absent there although
    // the first object already returns it.
    EXPECT_FALSE(Open()->HasKey("coins"));
    prefs->Commit();
    EXPECT_FALSE(prefs->HasPendingChanges());
    EXPECT_EQ(Open()->GetInt("coins"), 10);
}

TEST_F(PreferencesTest, AWriteThatChangesNothingLeavesNothingToCommit) {
    {
        auto prefs = Open();
        prefs->SetInt("coins", 10);
        prefs->SetFloat("volume", 0.f);
        prefs->SetString("board", "2:4");
        prefs->SetInt("gone", 5);
        prefs->Commit();
        prefs->SetInt("coins", 10);
        prefs->SetFloat("volume", 0.f);
        prefs->SetString("board", "2:4");
        EXPECT_FALSE(prefs->HasPendingChanges()) << "the same values again";
        prefs->SetFloat("coins", 10.f);  // another kind is a change
        // 0.f and -0.f compare equal with ==, so a change check built on == alone would drop this
        // write. The sign is checked after the reopen.
        prefs->SetFloat("volume", -0.f);
        // 5 is also the last committed value of this key. If the set that follows were dismissed
        // as no change, the commit would still carry out the deletion and the key would be gone.
        prefs->DeleteKey("gone");
        prefs->SetInt("gone", 5);  // back after a deletion: written again
        EXPECT_TRUE(prefs->HasPendingChanges());
        prefs->Commit();
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->KindOf("coins"), PrefKind::Float);
    // The default is positive, so a missing key cannot pass for a stored negative zero.
    EXPECT_TRUE(std::signbit(prefs->GetFloat("volume", 1.f)));
    EXPECT_EQ(prefs->GetInt("gone"), 5);
}

TEST_F(PreferencesTest, KeysAreCaseSensitiveAndKindsDoNotMix) {
    auto prefs = Open();
    prefs->SetInt("Key", 1);
    prefs->SetString("key", "text");
    EXPECT_EQ(prefs->GetInt("Key"), 1);
    // A key that exists with another kind counts as missing for this getter: "key" holds text, so
    // the caller's default of -1 comes back and nothing is converted.
    EXPECT_EQ(prefs->GetInt("key", -1), -1);
    EXPECT_EQ(prefs->GetFloat("Key", 2.5f), 2.5f);
    EXPECT_EQ(prefs->GetString("Key", "none"), "none");
    EXPECT_EQ(prefs->GetInt("KEY", 7), 7);
    EXPECT_EQ(prefs->KindOf("key"), PrefKind::String);
    prefs->SetFloat("Key", 3.f);  // a new kind replaces the old one
    EXPECT_EQ(prefs->GetFloat("Key"), 3.f);
    EXPECT_EQ(prefs->GetInt("Key", -1), -1);
    EXPECT_EQ(prefs->KindOf("Key"), PrefKind::Float);
    EXPECT_EQ(prefs->KindOf("KEY"), std::nullopt);
}

TEST_F(PreferencesTest, DeletionsAreCommittedLikeWrites) {
    {
        auto prefs = Open();
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        prefs->SetInt("c", 3);
        prefs->Commit();
        prefs->DeleteKey("a");
        EXPECT_FALSE(prefs->HasKey("a"));
        prefs->Commit();
    }
    {
        auto prefs = Open();
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_EQ(prefs->GetInt("b"), 2);
        prefs->DeleteAll();
        // Set after DeleteAll and before the commit, so both travel in one commit. The clearing
        // has to reach the file ahead of this write, or "d" would be wiped along with "b" and "c".
        prefs->SetInt("d", 4);
        EXPECT_FALSE(prefs->HasKey("b"));
        prefs->Commit();
    }
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_FALSE(prefs->HasKey("c"));
    EXPECT_EQ(prefs->GetInt("d"), 4);
}

TEST_F(PreferencesTest, AKilledProcessLeavesOnlyWhatItCommitted) {
    // The fixture's own store is opened only after the child has ended, because an SQLite
    // connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log log;
        log.SetEcho(false);
        Preferences prefs(file_, log);
        prefs.SetInt("score", 100);
        prefs.SetString("board", "2:4");
        prefs.Commit();
        prefs.SetInt("score", 200);  // a save in progress when the process dies
        prefs.SetString("board", "8:16");
        prefs.SetInt("coins", 5);
        // _exit runs no destructors, so prefs gets no chance to commit or close as it would at the
        // end of a scope. It also keeps the child from returning into the test runner and removing
        // the folder the parent still needs.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that crashed on a signal would fail here, so the checks below speak of a child that
    // got through all its writes.
    ASSERT_TRUE(WIFEXITED(status));
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("score"), 100);
    EXPECT_EQ(prefs->GetString("board"), "2:4");
    EXPECT_FALSE(prefs->HasKey("coins"));
}

TEST_F(PreferencesTest, AFailedCommitKeepsTheChangesForTheNextOne) {
    auto prefs = Open();
    prefs->SetInt("coins", 1);
    prefs->Commit();

    sqlite3* other = nullptr;  // another process holding the store
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would hold nothing until its first
    // statement, and the commits below would succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs->SetInt("coins", 2);
    prefs->SetString("skins", "1:2");
    EXPECT_FALSE(prefs->Commit());
    EXPECT_FALSE(prefs->Commit());
    EXPECT_TRUE(prefs->HasPendingChanges());
    // Reads go on giving the newest value, whether or not it could be written.
    EXPECT_EQ(prefs->GetInt("coins"), 2);
    int errors = 0;
    for (const auto& [level, line] : capture_.lines()) {
        errors += level == LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);  // reported once, not on every frame
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // No setter has run since the failures, so both changes must have stayed queued for this
    // commit to write them.
    EXPECT_TRUE(prefs->Commit());
    EXPECT_FALSE(prefs->HasPendingChanges());
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("coins"), 2);
    EXPECT_EQ(reopened->GetString("skins"), "1:2");
}

// A store moved away while the game runs (its folder renamed, say) can never take another
// commit of this run: the log says so instead of promising the next save.
TEST_F(PreferencesTest, ACommitThatCanNeverSucceedSaysSo) {
    auto prefs = std::make_unique<Preferences>(file_, log_, 0, /*writeAheadLog=*/false);
    prefs->SetInt("coins", 1);
    ASSERT_TRUE(prefs->Commit());
    // On POSIX an open file follows its rename, so the connection stays open and the trouble shows
    // only at the next commit.
    std::filesystem::rename(file_, dir_ / "data" / "moved.sqlite");
    prefs->SetInt("coins", 2);
    EXPECT_FALSE(prefs->Commit());
    EXPECT_EQ(capture_.Count(LogLevel::Error, "cannot be written again in this run"), 1);
    // This is the promise made for a passing failure. The two messages exclude each other: here a
    // later save cannot help.
    EXPECT_FALSE(capture_.Has(LogLevel::Error, "kept for the next save"));
    EXPECT_EQ(prefs->GetInt("coins"), 2);
}

// The key index disagrees with the rows (a disk that changed one byte of it): the light check
// passes such a store, the whole one does not. The rows are sound, so the index is rebuilt from
// them and nothing the player has is lost.
TEST_F(PreferencesTest, AStoreWhoseIndexDisagreesWithItsRowsHasTheIndexRebuilt) {
    {
        auto prefs = Open();
        prefs->SetInt("MAXSCORE", 4096);
        prefs->SetString("UNLOCKSKIN", ":1:4");
        ASSERT_TRUE(prefs->Commit());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // Copies the write-ahead log into the main file and empties it. Without this the index page
    // might exist only in the log, and the byte changed below would be missed or covered by the
    // log's copy.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // Asks SQLite where the index of the prefs table starts and how big a page is. With two short
    // keys the whole index fits on its root page.
    ASSERT_EQ(
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                           "WHERE type = 'index' AND tbl_name = 'prefs'",
                           -1, &query, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const auto page = static_cast<std::size_t>(sqlite3_column_int(query, 0));
    const auto pageSize = static_cast<std::size_t>(sqlite3_column_int(query, 1));
    sqlite3_finalize(query);
    sqlite3_close(db);
    {
        // The stream closes at the end of this block, so the changed byte is in the file before
        // the store is opened again.
        std::fstream file(file_, std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Pages are numbered from 1, so page 3 of 4096 bytes would cover offsets 8192 to 12287.
        // The search starts there because the same text also stands in the table's row, which must
        // stay intact. A failed search gives npos, which the next check rejects as well.
        const std::size_t at = bytes.find("MAXSCORE", (page - 1) * pageSize);
        ASSERT_LT(at, page * pageSize) << "the key is in its index page";
        // Offset 7 is the last of the eight letters. Seeking is also what lets the stream turn
        // from reading to writing.
        file.seekp(static_cast<std::streamoff>(at + 7));
        file.put('F');  // "MAXSCORF": still in order, no longer the row's key
    }

    auto prefs = Open();
    EXPECT_TRUE(prefs->writable());
    EXPECT_EQ(capture_.Count(LogLevel::Warning, "had a damaged index"), 1);
    EXPECT_FALSE(capture_.HasAny(LogLevel::Error));
    EXPECT_EQ(prefs->GetInt("MAXSCORE"), 4096);
    EXPECT_EQ(prefs->GetString("UNLOCKSKIN"), ":1:4");
    prefs->SetInt("MAXSCORE", 5000);
    EXPECT_TRUE(prefs->Commit());
    // Closes the first connection, so the next Open() starts from what is in the file. The warning
    // count must then stay at 1, which shows that the rebuilt index was written and not just used
    // in memory.
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("MAXSCORE"), 5000);
    EXPECT_EQ(capture_.Count(LogLevel::Warning, "had a damaged index"), 1) << "mended for good";
}

TEST_F(PreferencesTest, NumbersThatCannotBeStoredAreRefused) {
    auto prefs = Open();
    prefs->SetFloat("speed", 1.f);
    // SQLite has no NaN and would store NULL in its place. The refused calls must leave the
    // earlier 1.f as it was, and the log must name the key.
    prefs->SetFloat("speed", std::nanf(""));
    prefs->SetFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs->GetFloat("speed"), 1.f);
    EXPECT_TRUE(capture_.Has(LogLevel::Error, "speed"));
}

TEST_F(PreferencesTest, WithoutAFileEverythingStaysInMemory) {
    // An empty path asks for a store without a file. That is a valid mode and no failure: Commit
    // returns true and no error is logged.
    Preferences prefs({}, log_);
    EXPECT_FALSE(prefs.persistent());
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.Commit());
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_FALSE(capture_.HasAny(LogLevel::Error));
}

TEST_F(PreferencesTest, APathThatIsNoStoreLeavesTheGameInMemory) {
    std::filesystem::create_directories(file_);  // a folder where the store should be
    Preferences prefs(file_, log_);
    EXPECT_TRUE(capture_.Has(LogLevel::Error, "progress cannot be saved"));
    EXPECT_FALSE(prefs.persistent());
    prefs.SetString("name", "kept");
    // With no file behind it the store has nothing to fail at, so Commit succeeds. A store that
    // was opened but cannot be written returns false instead.
    EXPECT_TRUE(prefs.Commit());
    EXPECT_EQ(prefs.GetString("name"), "kept");
    // The folder is left where it stands; only a damaged file is moved aside, as the next test
    // shows.
    EXPECT_TRUE(std::filesystem::is_directory(file_));
}

TEST_F(PreferencesTest, ADamagedStoreIsKeptUnderADatedNameAndANewOneStarted) {
    std::filesystem::create_directories(file_.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the store looks at it.
    std::ofstream(file_) << "this is not a database file, just some text that is long enough to matter";
    constexpr std::int64_t kNoon = 1'767'268'800'000;  // 2026-01-01 12:00:00 UTC
    {
        // The time is handed in as milliseconds since the epoch, so the name of the file set aside
        // is known beforehand: 12:00:00 becomes "120000" in it.
        Preferences prefs(file_, log_, kNoon);
        EXPECT_TRUE(prefs.writable());
        prefs.SetInt("coins", 3);
        EXPECT_TRUE(prefs.Commit());
    }
    const std::filesystem::path aside = dir_ / "data" / "prefs.sqlite.damaged-20260101-120000";
    EXPECT_EQ(capture_.Count(LogLevel::Error,
                             "it is kept as \"" + aside.string() + "\" and a new store is started"),
              1);
    // Extraction stops at the first space, so "this" is enough to tell that the old content was
    // moved and not overwritten.
    std::ifstream kept(aside);
    std::string first;
    kept >> first;
    EXPECT_EQ(first, "this");
    EXPECT_EQ(Open()->GetInt("coins"), 3);
    // The plain dated name is taken by now, so a second damaged store in the same second gets "-2"
    // and does not replace the first.
    EXPECT_EQ(Preferences::DamagedName(file_, kNoon).filename(), "prefs.sqlite.damaged-20260101-120000-2");
}

// The store's log cannot be opened (here a folder stands where it would be made; for a
// player, a read-only data folder or a full disk): what the store holds is read all the same.
TEST_F(PreferencesTest, AStoreThatCannotBeWrittenIsStillRead) {
    {
        auto prefs = Open();
        prefs->SetInt("MAXSCORE", 4096);
        prefs->SetString("UNLOCKSKIN", ":1:4");
        prefs->Commit();
    }
    // += joins without a separator, giving "prefs.sqlite-wal", the name SQLite uses for its
    // write-ahead log. The log is deleted when the last connection closes, which the block above
    // sees to, so the name is free for a folder.
    std::filesystem::path log = file_;
    log += "-wal";
    std::filesystem::create_directories(log);
    {
        auto prefs = Open();
        // The two flags part here: persistent tells that a store stands behind the object,
        // writable that commits can reach it.
        EXPECT_TRUE(prefs->persistent());
        EXPECT_FALSE(prefs->writable());
        EXPECT_EQ(prefs->GetInt("MAXSCORE"), 4096);
        EXPECT_EQ(prefs->GetString("UNLOCKSKIN"), ":1:4");
        EXPECT_EQ(capture_.Count(LogLevel::Error, "progress cannot be saved"), 1);
        prefs->SetInt("MAXSCORE", 5000);
        EXPECT_FALSE(prefs->Commit());
        EXPECT_EQ(prefs->GetInt("MAXSCORE"), 5000);
        EXPECT_EQ(capture_.Count(LogLevel::Error, ""), 1) << "said once, not at every frame";
    }
    std::filesystem::remove(log);
    // With the obstacle gone the file still holds the last committed score; 5000 lived only in the
    // memory of the run before.
    EXPECT_EQ(Open()->GetInt("MAXSCORE"), 4096);
}

// A store this run could not even set up (for a player: a full disk at the first start) is
// an empty file; the log gives the reason it could not be written, not what reading it found.
TEST_F(PreferencesTest, AStoreThatCouldNotBeSetUpSaysWhy) {
    std::filesystem::create_directories(file_.parent_path());
    // Creates the empty file. The braces matter: with parentheses this would declare a new
    // variable called file_.
    std::ofstream{file_};
    std::filesystem::path log = file_;
    log += "-wal";
    std::filesystem::create_directories(log);
    Preferences prefs(file_, log_);
    EXPECT_EQ(capture_.Count(LogLevel::Error, "progress cannot be saved"), 1);
    // An empty file has no tables, so reading it fails with this message of SQLite's. It would
    // hide the real cause, which is that the store could not be written.
    EXPECT_FALSE(capture_.Has(LogLevel::Error, "no such table"));
}

TEST_F(PreferencesTest, AReadOnlyDataFolderIsStillRead) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not hold for root; the test above covers the case";
    }
    {
        auto prefs = Open();
        prefs->SetInt("MONEY", 120);
        prefs->Commit();
    }
    // Files in the folder can still be found and opened, but none can be created, so SQLite cannot
    // make its log there.
    std::filesystem::permissions(file_.parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto prefs = Open();
    // Given back before the checks, since a folder without write permission would keep its
    // contents from being removed after the test.
    std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(prefs->writable());
    EXPECT_EQ(prefs->GetInt("MONEY"), 120);
}

}  // namespace
}  // namespace engine
