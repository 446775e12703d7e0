// The game killed with SIGKILL at random moments of autoplay, in both modes (half of the time
// after a game was closed in the middle, so that a board is saved), and started again on the
// same data folder: the store stays sound, the saved game comes back (or a fresh one
// starts, saying so), and best scores, coins and skins never go back.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "classic/SaveFormat.h"
#include "core/progress/BoardSnapshot.h"
#include "core/skin/SkinType.h"
#include "support/DeadAddress.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

constexpr int kKills = 20;

/// The store as a player's next start finds it, read straight from its file.
class StoreFile {
public:
    explicit StoreFile(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~StoreFile() { sqlite3_close(db_); }
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    [[nodiscard]] std::string IntegrityCheck() const { return Query("PRAGMA integrity_check"); }
    [[nodiscard]] std::string Value(const std::string& key) const {
        return Query("SELECT value FROM prefs WHERE key = '" + key + "'");
    }
    [[nodiscard]] long long Number(const std::string& key) const {
        const std::string text = Value(key);
        return text.empty() ? 0 : std::stoll(text);
    }

private:
    [[nodiscard]] std::string Query(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3* db_ = nullptr;
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KillTest : public ::testing::Test {
protected:
    /// The game started once more on the folder for a frame, as it stands then (its dump).
    nlohmann::json Restart(const std::string& mode) {
        const std::filesystem::path dump = dir_ / "dump.json";
        std::filesystem::remove(dump);
        std::vector<std::string> args = {"--data-dir", data_.string(), "--server",
                                         dead_,        "--dump-state", dump.string()};
        if (mode == "classic") {
            args.insert(args.end(), {"--headless", "--autoplay", "1", "--mode", "classic", "--frames", "1"});
        } else {
            args.insert(args.end(), {"--headless", "--frames", "2"});
        }
        restart_ = support::RunGame(args);
        EXPECT_EQ(restart_.status, 0) << restart_.err;
        return nlohmann::json::parse(Read(dump), nullptr, false);
    }

    support::TempDir dir_{"kill"};
    const std::filesystem::path data_ = dir_ / "data";
    const std::string dead_ = support::DeadBaseUrl();
    support::GameRun restart_;
};

TEST_F(KillTest, NothingIsLostAndNothingGoesBack) {
    std::mt19937 moments(20260101);
    std::uniform_int_distribution<int> millis(20, 1500);
    std::uniform_int_distribution<int> frames(300, 3000);
    long long best = 0;
    long long classicBest = 0;
    long long coins = 0;
    std::set<core::SkinType> skins;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string mode = kill % 2 == 0 ? "shooter" : "classic";
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " of " + mode);
        const std::vector<std::string> play = {
            "--headless", "--autoplay",   "100000",   "--mode", mode, "--seed", std::to_string(kill + 1),
            "--data-dir", data_.string(), "--server", dead_};
        if (kill % 4 < 2) {
            // A game closed in the middle first, so that the store holds an unfinished board.
            std::vector<std::string> closed = play;
            closed.insert(closed.end(), {"--frames", std::to_string(frames(moments))});
            ASSERT_EQ(support::RunGame(closed).status, 0);
        }
        support::GameProcess game(play);
        ASSERT_TRUE(game.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(millis(moments)));
        const support::GameRun& run = game.Kill();
        ASSERT_TRUE(run.killed) << "the game ended by itself: " << run.err;
        if (!std::filesystem::exists(data_ / "prefs.sqlite")) {
            continue;  // killed before its store was made
        }

        const StoreFile store(data_ / "prefs.sqlite");
        EXPECT_EQ(store.IntegrityCheck(), "ok");
        EXPECT_GE(store.Number("MAXSCORE"), best);
        EXPECT_GE(store.Number("HighScore"), classicBest);
        EXPECT_GE(store.Number("MONEY"), coins);
        const std::vector<core::SkinType> unlocked = core::ParseUnlockedSkins(store.Value("UNLOCKSKIN"));
        for (const core::SkinType skin : skins) {
            EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), skin), unlocked.end())
                << "a skin went back";
        }
        best = store.Number("MAXSCORE");
        classicBest = store.Number("HighScore");
        coins = store.Number("MONEY");
        skins.insert(unlocked.begin(), unlocked.end());

        // The saved game resumes as saved; one that cannot be read gives way to a fresh one.
        const nlohmann::json state = Restart(mode);
        ASSERT_FALSE(state.is_discarded()) << restart_.err;
        if (mode == "shooter") {
            std::vector<std::vector<int>> saved(5);
            bool readable = true;
            if (store.Number("BRICKCOUNT") > 0) {
                for (int column = 0; column < 5; ++column) {
                    const auto values = core::ParseColumn(store.Value(std::to_string(column)));
                    readable = readable && values.has_value();
                    saved[static_cast<std::size_t>(column)] = values.value_or(std::vector<int>{});
                }
            }
            if (readable) {
                EXPECT_EQ(state["shooter"]["columns"].get<std::vector<std::vector<int>>>(), saved);
            } else {
                EXPECT_NE(restart_.err.find("a fresh board is started"), std::string::npos);
            }
        } else if (store.Number("score") >= 1) {
            const auto saved = classic::ParseSave(store.Value("blockIndexAndNumber"));
            ASSERT_TRUE(saved) << "the classic save cannot be read: " << store.Value("blockIndexAndNumber");
            std::map<int, int> expected;
            for (const classic::SavedTile& tile : *saved) {
                expected[tile.index] = tile.number;
            }
            std::map<int, int> shown;
            for (const auto& tile : state["classic"]["tiles"]) {
                shown[tile["cell"].get<int>()] = tile["value"].get<int>();
            }
            EXPECT_EQ(shown, expected);
        }
    }
}

}  // namespace
