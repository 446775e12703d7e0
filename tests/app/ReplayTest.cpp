// A recorded session plays back exactly: the same autoplay lines and the same board, scores and
// store at the end; and it is the recorded inputs that play it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/CaseName.h"
#include "support/DeadAddress.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

// Reads the file unchanged, white space included. A file that cannot be opened gives an empty
// string, which the JSON parser rejects with an exception, so a missing dump fails the test.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The arguments here choose the session alone; the test appends the output paths and the server,
// which depend on its temporary folder.
struct ReplayCase {
    const char* name;
    std::vector<std::string> play;
};

class ReplayTest : public ::testing::TestWithParam<ReplayCase> {
protected:
    support::TempDir dir_{"replay"};
    // Built from dir_, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    const std::filesystem::path recording_ = dir_ / "session.jsonl";
};

TEST_P(ReplayTest, PlaysTheSameGameAgain) {
    std::vector<std::string> args = GetParam().play;
    const std::vector<std::string> outputs = {
        "--data-dir",   (dir_ / "played").string(),      "--record", recording_.string(),
        "--dump-state", (dir_ / "played.json").string(), "--server", support::DeadBaseUrl()};
    args.insert(args.end(), outputs.begin(), outputs.end());
    const support::GameRun played = support::RunGame(args);
    ASSERT_EQ(played.status, 0) << played.err;

    // The replay is given no seed, mode or autoplay count, so these have to come from the
    // recording. Its own data folder keeps the first run's store from leaking into the result.
    const support::GameRun replayed =
        support::RunGame({"--replay", recording_.string(), "--data-dir", (dir_ / "replayed").string(),
                          "--dump-state", (dir_ / "replayed.json").string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
    // The installation id is drawn from the system's entropy, not from the seed: each data folder
    // has its own.
    const auto dumped = [&](const char* name) {
        nlohmann::json state = nlohmann::json::parse(Read(dir_ / name));
        // Erasing by key returns how many entries went, so this both drops the id from the
        // comparison and proves that it was there.
        EXPECT_EQ(state["store"].erase("__CommonUtils_UDID___"), 1u) << name;
        return state;
    };
    const nlohmann::json state = dumped("played.json");
    EXPECT_EQ(dumped("replayed.json"), state);
    // Two empty stores would also compare equal and prove nothing about what was saved.
    EXPECT_FALSE(state["store"].empty());

    // Mirrored inputs from halfway on play another game: the recording, not the automatic
    // player, plays the replay.
    std::ifstream in(recording_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Makes sure the session is long enough to have a second half worth changing.
    ASSERT_GT(lines.size(), 40u);
    const std::map<std::string, std::string> mirrored = {
        {"Left", "Right"}, {"Right", "Left"}, {"Up", "Down"}, {"Down", "Up"}};
    std::ofstream out(dir_ / "changed.jsonl");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        nlohmann::json event = nlohmann::json::parse(lines[i]);
        // With 41 lines the half is 20, so the lines at index 21 to 40 are changed and the opening
        // line stays as it was. A pointer at x = 100 moves to 440; events with neither x nor key
        // are copied through.
        if (i > lines.size() / 2 && event.contains("x")) {
            event["x"] = 540.0 - event["x"].get<double>();
        } else if (i > lines.size() / 2 && event.contains("key")) {
            event["key"] = mirrored.at(event["key"].get<std::string>());
        }
        out << event.dump() << '\n';
    }
    // Closed by hand so that the buffered lines are on disk before the other process opens the
    // file.
    out.close();
    const support::GameRun changed =
        support::RunGame({"--replay", (dir_ / "changed.jsonl").string(), "--data-dir",
                          (dir_ / "changed").string(), "--dump-state", (dir_ / "changed.json").string()});
    ASSERT_EQ(changed.status, 0) << changed.err;
    EXPECT_NE(nlohmann::json::parse(Read(dir_ / "changed.json")), state);
}

// Both cases use seed 5; the second names its mode, the first leaves it to the default.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReplayTest,
    ::testing::Values(ReplayCase{"shooter", {"--headless", "--autoplay", "2", "--seed", "5"}},
                      ReplayCase{"classic",
                                 {"--headless", "--autoplay", "1", "--mode", "classic", "--seed", "5"}}),
    support::CaseName{});

TEST(ReplayFile, AFileThatIsNoRecordingIsRefusedWithItsLine) {
    const support::TempDir dir("replay");
    // The line is valid JSON with a recording name and version, but has nothing about the
    // session's start, so it gets past parsing and is refused for its content. The temporary
    // stream closes at the end of the statement, before the game reads the file.
    std::ofstream(dir / "bad.jsonl") << R"({"recording":"twofold recording","version":1})" << '\n';
    const support::GameRun run =
        support::RunGame({"--replay", (dir / "bad.jsonl").string(), "--data-dir", (dir / "data").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 1: its first line does not say how the session started"), std::string::npos)
        << run.err;
}

}  // namespace
