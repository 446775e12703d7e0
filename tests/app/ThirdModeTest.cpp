// A mode that is in no file of the game moves in by its record alone: the command line takes
// its name, autoplay plays it, a recording of it replays the same games, and the state dump
// and the invariant checks cover it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/Invariants.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/SceneCatalogue.h"
#include "app/tally/TallyMode.h"
#include "engine/core/Engine.h"
#include "support/DeadAddress.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "ui/GameModeList.h"

namespace {

/// The game's modes and the tally.
const foundation::GameModes& ModesWithTally() {
    // Built on the first call and shared by reference afterwards, so the check on Add runs only in
    // the first test that asks for the list.
    static const foundation::GameModes modes = [] {
        foundation::GameModes all = ui::GameModeList();
        EXPECT_TRUE(all.Add(tally::TallyMode()));
        return all;
    }();
    return modes;
}

/// Runs the game on the command line's words; its exit status and standard output.
std::pair<int, std::string> Play(const std::vector<std::string>& args) {
    std::string error;
    const auto options = app::ParseOptions(args, error, ModesWithTally());
    EXPECT_TRUE(options) << error;
    // EXPECT_TRUE lets the function run on, so this return keeps the empty optional from being
    // dereferenced below; -1 then fails the caller's check for status 0.
    if (!options) {
        return {-1, ""};
    }
    // Capture starts after parsing, so the returned text is what RunGame printed. The status is
    // stored first because the captured text is complete only once the run has ended.
    testing::internal::CaptureStdout();
    const int status = app::RunGame(*options, ModesWithTally());
    return {status, testing::internal::GetCapturedStdout()};
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    // A file that is missing or empty makes parse throw, so a dump that was never written fails
    // the test here.
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(ThirdModeTest, TheCommandLineNamesItOnlyWhenItIsInTheList) {
    std::string error;
    // With no third argument the tally is not among the modes, so the same words that are accepted
    // below are refused here.
    EXPECT_FALSE(app::ParseOptions({"--mode", "tally"}, error));
    EXPECT_EQ(error, "--mode is shooter or classic, not 'tally'.");
    const auto options = app::ParseOptions({"--mode", "tally"}, error, ModesWithTally());
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->mode, "tally");
    EXPECT_FALSE(app::ParseOptions({"--mode", "arcade"}, error, ModesWithTally()));
    EXPECT_EQ(error, "--mode is shooter, classic or tally, not 'arcade'.");
    EXPECT_NE(
        app::UsageText(ModesWithTally()).find("  --mode shooter|classic|tally  the game autoplay plays"),
        std::string::npos);
}

TEST(ThirdModeTest, AutoplayPlaysItAndItsRecordingReplaysTheSameGames) {
    const support::TempDir folder("third-mode");
    const auto [status, lines] =
        Play({"--headless", "--autoplay", "2", "--mode", "tally", "--seed", "3", "--server",
              support::DeadBaseUrl(), "--data-dir", (folder / "played").string(), "--record",
              (folder / "tally.jsonl").string(), "--dump-state", (folder / "played.json").string()});
    ASSERT_EQ(status, 0);
    std::istringstream in(lines);
    std::string first;
    std::string second;
    // TallyPlayer reports a finished game as one JSON object on one line, so the second line must
    // carry game number 2.
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(nlohmann::json::parse(first)["mode"], "tally");
    EXPECT_EQ(nlohmann::json::parse(second)["game"], 2);

    const nlohmann::json played = ReadJson(folder / "played.json");
    EXPECT_EQ(played["scene"], "tally");
    // The tenth tap ends the second game and sets the count back, which leaves 0 taps beside 2
    // games.
    EXPECT_EQ(played["tally"], (nlohmann::json{{"taps", 0}, {"games", 2}}));
    EXPECT_FALSE(played.contains("shooter")) << "only the running mode is dumped";

    std::string error;
    EXPECT_FALSE(app::Recording::Load(folder / "tally.jsonl", error)) << "the game alone has no tally";
    EXPECT_TRUE(app::Recording::Load(folder / "tally.jsonl", error, ModesWithTally())) << error;
    // These words name neither mode nor seed, so the replay cannot take them from its command
    // line. Its own data folder and dump file keep the first run's results intact for the
    // comparison.
    const auto [replayStatus, replayLines] =
        Play({"--replay", (folder / "tally.jsonl").string(), "--data-dir", (folder / "replayed").string(),
              "--dump-state", (folder / "replayed.json").string()});
    ASSERT_EQ(replayStatus, 0);
    // The lines include frame counts, so they match only if both games also end on the same frames
    // as before.
    EXPECT_EQ(replayLines, lines);
    EXPECT_EQ(ReadJson(folder / "replayed.json")["tally"], played["tally"]);
}

class ThirdModeInvariantsTest : public support::EngineFixture {};

TEST_F(ThirdModeInvariantsTest, AreCheckedAfterEveryFrame) {
    app::RegisterScenes(engine(), ModesWithTally());
    app::CheckInvariantsEveryFrame(engine(), ModesWithTally());
    ASSERT_TRUE(engine().LoadScene("tally"));
    engine().RunFrame();
    // Update resets the count only on a press that brings it to exactly 5, so with no input the 5
    // written here is still there when frame 2 is checked.
    engine().FindObjectOfType<tally::Tally>()->taps = tally::kTapsPerGame;
    engine().RunFrame();
    EXPECT_EQ(
        log().Count(engine::LogLevel::Error, "Invariant broken after frame 2: tally: 5 taps in one game",
                    support::LogCapture::Match::Whole),
        1);
}
