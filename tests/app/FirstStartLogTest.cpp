// What a first start writes to the terminal: the player's problems only, at most a screenful
// by default, whether the local server is there or not; the log file in the data folder keeps
// every line for a bug report, and --log-level shows more or less.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "server/ServerFixture.h"
#include "support/DeadAddress.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

// A first start: the cover, the configuration, the home screen and half a minute on it.
constexpr const char* kFirstStartFrames = "900";
// The tests compare with a strict less-than, so 39 lines pass and 40 fail.
constexpr long kScreenful = 40;

// Counts line breaks, not lines of text: "a\nb" gives 1, because an unfinished last line is left
// out.
long Lines(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

// A file that cannot be opened gives an empty string, so a missing log fails the searches for
// expected lines instead of throwing.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Google Test builds a new fixture object for each test, so each begins with its own data folder;
// runs within one test share it.
class FirstStartLogTest : public ::testing::Test {
protected:
    // The extra arguments go behind the fixed ones, and the run's exit status and terminal text
    // come back to the caller to check.
    support::GameRun FirstStart(const std::string& server, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--headless", "--frames",   kFirstStartFrames,     "--seed",
                                      "3",          "--data-dir", data_.path().string(), "--server",
                                      server};
        args.insert(args.end(), more.begin(), more.end());
        return support::RunGame(args);
    }
    [[nodiscard]] std::string LogFile() const { return ReadAll(data_.path() / "twofold.log"); }

    support::TempDir data_{"first-start"};
};

TEST_F(FirstStartLogTest, AgainstTheLocalServerTheTerminalStaysQuietAndTheLogFileKeepsEverything) {
    server::harness::TempDir serverDir;
    // Declared after its folder, so it is destroyed first, while the folder object still exists.
    server::harness::RunningServer server(server::harness::TestSettings(serverDir.path()));
    const support::GameRun run = FirstStart(server.Url());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(Lines(run.err), kScreenful) << run.err;
    EXPECT_EQ(run.err.find("[debug]"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[info]"), std::string::npos) << run.err;
    const std::string file = LogFile();
    EXPECT_NE(file.find("[debug] 向服务器发送login"), std::string::npos) << "the debug lines are kept";
    EXPECT_NE(file.find("[info] Config Loaded!"), std::string::npos);
    // Compares the two outputs of the same run: the file must hold strictly more lines than the
    // terminal showed.
    EXPECT_GT(Lines(file), Lines(run.err));
}

TEST_F(FirstStartLogTest, WithoutAServerTheTerminalSaysSoOnceNotOnEveryRetry) {
    const support::GameRun run = FirstStart(support::DeadBaseUrl());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(Lines(run.err), kScreenful) << run.err;
    EXPECT_NE(run.err.find("readLocal:True"), std::string::npos)
        << "the player learns the server is not there";
    EXPECT_EQ(run.err.find("readLocal:False"), std::string::npos) << "the retries behind it stay in the file";
    // Proves that the retries took place and were only kept off the terminal; without it the check
    // above would also pass if no retry had been logged at all.
    EXPECT_NE(LogFile().find("readLocal:False"), std::string::npos);
}

// All runs here use one data folder, so only the debug run finds it new; the checks therefore read
// each run's own terminal text and not the shared log file.
TEST_F(FirstStartLogTest, TheLogLevelShowsMoreOrLessAndANonsenseLevelIsRefused) {
    const std::string dead = support::DeadBaseUrl();
    const support::GameRun debug = FirstStart(dead, {"--log-level", "debug"});
    ASSERT_EQ(debug.status, 0) << debug.err;
    EXPECT_NE(debug.err.find("[debug] Load Config. ReadLocal=True"), std::string::npos);
    const support::GameRun errors = FirstStart(dead, {"--log-level", "error"});
    ASSERT_EQ(errors.status, 0) << errors.err;
    EXPECT_EQ(errors.err.find("[warning]"), std::string::npos) << errors.err;
    // An unknown level must end the run with status 2 and a message naming the accepted levels,
    // rather than fall back to a default.
    const support::GameRun nonsense = FirstStart(dead, {"--log-level", "loud"});
    EXPECT_EQ(nonsense.status, 2);
    EXPECT_NE(nonsense.err.find("--log-level is debug, info, warning or error"), std::string::npos)
        << nonsense.err;
}

}  // namespace
