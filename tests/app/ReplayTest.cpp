// A recorded session plays back exactly: the same autoplay lines and the same board, scores and
// store at the end, also when a live server answered it and is gone for the replay; and it is
// the recorded inputs that play it.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include "engine/prefs/Preferences.h"
#include "server/ServerFixture.h"
#include "support/CaseName.h"
#include "support/DeadAddress.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

// Reads the file unchanged, white space included. A file that cannot be opened gives an empty
// string, which the JSON parser rejects with an exception, so a missing dump fails the test.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ReplayCase {
    const char* name;
    std::vector<std::string> play;
    bool liveServer = false;  ///< recorded against a twofold-server that grants every ask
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
    const server::harness::TempDir serverData;
    auto live = GetParam().liveServer ? std::make_unique<server::harness::RunningServer>(
                                            server::harness::TestSettings(serverData.path()))
                                      : nullptr;
    const std::vector<std::string> outputs = {"--data-dir",   (dir_ / "played").string(),
                                              "--record",     recording_.string(),
                                              "--dump-state", (dir_ / "played.json").string(),
                                              "--server",     live ? live->Url() : support::DeadBaseUrl()};
    args.insert(args.end(), outputs.begin(), outputs.end());
    const support::GameRun played = support::RunGame(args);
    ASSERT_EQ(played.status, 0) << played.err;
    if (live) {
        EXPECT_TRUE(std::regex_search(played.out, std::regex("\"redPackets\":[1-9]"))) << played.out;
        live.reset();  // the replay has no server: the recording answers
    }

    const support::GameRun replayed =
        support::RunGame({"--replay", recording_.string(), "--data-dir", (dir_ / "replayed").string(),
                          "--dump-state", (dir_ / "replayed.json").string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
    // The installation id is drawn from the system's entropy, not from the seed: each data folder
    // has its own.
    const auto dumped = [&](const char* name) {
        nlohmann::json state = nlohmann::json::parse(Read(dir_ / name));
        EXPECT_EQ(state["store"].erase("__CommonUtils_UDID___"), 1u) << name;
        return state;
    };
    const nlohmann::json state = dumped("played.json");
    EXPECT_EQ(dumped("replayed.json"), state);
    EXPECT_FALSE(state["store"].empty());

    // Mirrored inputs from halfway on play another game: the recording, not the automatic
    // player, plays the replay.
    std::ifstream in(recording_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_GT(lines.size(), 40u);
    const std::map<std::string, std::string> mirrored = {
        {"Left", "Right"}, {"Right", "Left"}, {"Up", "Down"}, {"Down", "Up"}};
    std::ofstream out(dir_ / "changed.jsonl");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        nlohmann::json event = nlohmann::json::parse(lines[i]);
        if (i > lines.size() / 2 && event.contains("x")) {
            event["x"] = 540.0 - event["x"].get<double>();
        } else if (i > lines.size() / 2 && event.contains("key")) {
            event["key"] = mirrored.at(event["key"].get<std::string>());
        }
        out << event.dump() << '\n';
    }
    out.close();
    const support::GameRun changed =
        support::RunGame({"--replay", (dir_ / "changed.jsonl").string(), "--data-dir",
                          (dir_ / "changed").string(), "--dump-state", (dir_ / "changed.json").string()});
    ASSERT_EQ(changed.status, 0) << changed.err;
    EXPECT_NE(nlohmann::json::parse(Read(dir_ / "changed.json")), state);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReplayTest,
    ::testing::Values(
        ReplayCase{"shooter", {"--headless", "--autoplay", "2", "--seed", "5"}},
        ReplayCase{"classic", {"--headless", "--autoplay", "1", "--mode", "classic", "--seed", "5"}},
        ReplayCase{"shooterAgainstALiveServer", {"--headless", "--autoplay", "2", "--seed", "2"}, true}),
    support::CaseName{});

// A stored text that is not UTF-8 (a damaged store) is written with its bad bytes replaced in
// the recording and the state dump: never an abort.
TEST(ReplayFile, AStoredTextThatIsNotUtf8IsWrittenAndPlayed) {
    const support::TempDir dir("replay");
    {
        const auto earlier = support::MakeEngine({}, dir / "played");
        earlier->prefs().SetString("note", "caf\xe9\xff");  // a key the game leaves as it is
        earlier->prefs().Commit();
    }
    const support::GameRun played =
        support::RunGame({"--headless", "--frames", "30", "--data-dir", (dir / "played").string(), "--server",
                          support::DeadBaseUrl(), "--record", (dir / "session.jsonl").string(),
                          "--dump-state", (dir / "state.json").string()});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(Read(dir / "state.json").find("\"note\": \"caf"), std::string::npos);
    const support::GameRun replayed = support::RunGame(
        {"--replay", (dir / "session.jsonl").string(), "--data-dir", (dir / "replayed").string()});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
}

// A run without a window that is asked to stop (a shutdown, Ctrl+C) ends as a quit does: its
// state dump and the recording's end are written, and the recording plays back.
TEST(ReplayFile, ARunAskedToStopEndsItsRecording) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const support::TempDir dir("replay");
        const std::filesystem::path recording = dir / "session.jsonl";
        support::GameProcess game({"--headless", "--autoplay", "1000", "--seed", "3", "--data-dir",
                                   (dir / "played").string(), "--server", support::DeadBaseUrl(), "--record",
                                   recording.string(), "--dump-state", (dir / "state.json").string()});
        ASSERT_TRUE(game.started());
        for (int i = 0; i < 500 && Read(recording).size() < 4000; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // some inputs in
        }
        const support::GameRun& run = game.Signal(signal);
        EXPECT_EQ(run.status, 0) << signal << ": " << run.err;
        EXPECT_FALSE(run.killed);
        EXPECT_TRUE(std::filesystem::exists(dir / "state.json")) << signal;
        EXPECT_NE(Read(recording).find("\"event\":\"end\""), std::string::npos) << signal;
        const support::GameRun replayed =
            support::RunGame({"--replay", recording.string(), "--data-dir", (dir / "replayed").string()});
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.err.find("cut short"), std::string::npos) << replayed.err;
    }
}

// A recording that is not one is refused with its line and why, never played and never a crash.
TEST(ReplayFile, AFileThatIsNoRecordingIsRefusedWithItsLine) {
    const std::string header = R"({"recording":"twofold recording","version":1,"seed":1,"startMillis":0,)"
                               R"("width":540,"height":960,"autoplay":0,"mode":"shooter","frames":0,)";
    const std::string good = header + R"("server":"","store":{}})";
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"no header", R"({"recording":"twofold recording","version":1})",
         "line 1: its first line does not say how the session started"},
        {"a server that is no address", header + R"("server":"ftp://host","store":{}})",
         "line 1: its server \"ftp://host\" is not a base address"},
        {"an event that is not a name", good + "\n" + R"({"frame":3,"event":7})", "line 2: "},
        {"an end at frame 0", good + "\n" + R"({"frame":0,"event":"end"})",
         "line 2: an end without its frame"},
        {"an end past the frame limit", good + "\n" + R"({"frame":9999999999,"event":"end"})",
         "line 2: an end without its frame"},
        {"an answer that is not base64",
         good + "\n" + R"({"frame":3,"event":"answer","request":"GET x","status":200,"body":"*","error":""})",
         "line 2: an answer of the network that is not written as the game writes one"},
        {"an answer after the end",
         good + "\n" + R"({"frame":3,"event":"end"})" + "\n" +
             R"({"frame":4,"event":"answer","request":"GET x","status":200,"body":"","error":""})",
         "line 3: a line after the end"},
    };
    const support::TempDir dir("replay");
    for (const Case& c : cases) {
        std::ofstream(dir / "bad.jsonl") << c.text << '\n';
        const support::GameRun run = support::RunGame(
            {"--replay", (dir / "bad.jsonl").string(), "--data-dir", (dir / "data").string()});
        EXPECT_EQ(run.status, 1) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    }
    const support::GameRun folder =
        support::RunGame({"--replay", dir.path().string(), "--data-dir", (dir / "data").string()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("is a folder, not a file"), std::string::npos) << folder.err;
}

}  // namespace
