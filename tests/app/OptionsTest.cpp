/*
 * Feeds argument lists to ParseOptions and checks either the options it returns or the message it
 * leaves in the caller's error string. A refused list gives a result that tests false, so the
 * tests assert it before reading fields. Accepted values, defaults and limits come first, then a
 * table of refusals, then the options that may not accompany a replay.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "engine/core/ScreenCapture.h"

using app::ParseOptions;

TEST(OptionsTest, ReadsEveryOption) {
    std::string error;
    const auto o = ParseOptions({"--headless",
                                 "--data-dir",
                                 "/tmp/d",
                                 "--assets",
                                 "a",
                                 "--seed",
                                 "42",
                                 "--size",
                                 "1080x1920",
                                 "--frames",
                                 "90",
                                 "--screenshot",
                                 "s.png",
                                 "--autoplay",
                                 "3",
                                 "--mode",
                                 "classic",
                                 "--server",
                                 "http://127.0.0.1:8787",
                                 "--ad-fill",
                                 "40",
                                 "--ad-latency",
                                 "1.25"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->seed, 42u);
    // The size splits at the "x", width first: "1080x1920" gives 1080 wide and 1920 high.
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    EXPECT_EQ(o->frames, 90);
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->autoplay, 3);
    EXPECT_EQ(o->mode, "classic");
    EXPECT_EQ(o->server, "http://127.0.0.1:8787");
    EXPECT_EQ(o->adFill, 40);
    EXPECT_DOUBLE_EQ(o->adLatency, 1.25);
    // An empty list is a valid command line. Its defaults of 100 and 0.5 differ from the 40 and
    // 1.25 passed above, so those checks cannot pass on defaults alone.
    const auto defaults = ParseOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->adFill, 100);
    EXPECT_DOUBLE_EQ(defaults->adLatency, 0.5);
}

TEST(OptionsTest, TheLargestSizeIsTheLargestTheCaptureTakes) {
    std::string error;
    // The limit comes from the engine's constant, so this case follows it when it changes. The
    // refusal table below spells out 8193, which must stay above that constant.
    const auto o = ParseOptions({"--size", std::to_string(engine::kMaxScreenSide) + "x16"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, engine::kMaxScreenSide);
}

TEST(OptionsTest, TakesServerAddressesWithHostPortAndPath) {
    for (const char* server :
         {"http://localhost", "https://[::1]:9000/base/", "http://game.test:80/twofold"}) {
        std::string error;
        const auto o = ParseOptions({"--server", server}, error);
        ASSERT_TRUE(o) << server << ": " << error;
        // The address is kept exactly as typed, including the trailing slash of the second one.
        EXPECT_EQ(o->server, server);
    }
}

TEST(OptionsTest, RefusesBadOptionsWithAMessage) {
    // Each row must be refused for a single reason. Some catch lenient parsing: "2.5" would pass
    // as 2 if reading stopped at the first non-digit, and "nan" compares false against both ends
    // of a range.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--frames"},
        {"--size", "100"},
        {"--size", "0x50"},
        {"--seed", "-1"},
        {"--mode", "arcade"},
        {"--autoplay", "2.5"},
        {"--fullscreen"},
        {"--ad-fill", "101"},
        {"--ad-fill", "-1"},
        {"--ad-fill", "half"},
        {"--ad-fill", "50.5"},
        {"--ad-latency", "-0.5"},
        {"--ad-latency", "soon"},
        {"--ad-latency", "nan"},
        {"--ad-latency", "1e9"},
        {"--size", "8193x960"},  // larger than the game can draw and capture
        // A malformed server would fail every request of the run.
        {"--server", "127.0.0.1:8787"},
        {"--server", "http://"},
        {"--server", "ftp://host"},
        {"--server", "http://host:0"},
        {"--server", "http://host:99999"},
        {"--server", "http://a b"},
        {"--server", "http://h/?x=1"},
        {"--server", "http://h:"},
        {"--server", "http://[::1"},
    };
    for (const auto& args : bad) {
        // A fresh string for each row, so a message left by an earlier row cannot satisfy the
        // check for a non-empty one.
        std::string error;
        EXPECT_FALSE(ParseOptions(args, error)) << args.front();
        EXPECT_FALSE(error.empty()) << args.front();
    }
}

TEST(OptionsTest, AReplayTakesItsGameFromTheRecording) {
    std::string error;
    const auto replay =
        ParseOptions({"--replay", "r.jsonl", "--data-dir", "d", "--dump-state", "s.json"}, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->replay, "r.jsonl");
    EXPECT_EQ(replay->dumpState, "s.json");
    EXPECT_TRUE(ParseOptions({"--replay", "r.jsonl", "--headless"}, error)) << "a replay is headless anyway";
    // The second row puts the conflicting option before --replay, so the conflict must be found in
    // either order. The first row names its type because the loop cannot deduce one from bare
    // braces.
    for (const std::vector<std::string>& played :
         {std::vector<std::string>{"--replay", "r.jsonl", "--seed", "3"},
          {"--autoplay", "2", "--replay", "r.jsonl"},
          {"--replay", "r.jsonl", "--record", "again.jsonl"}}) {
        EXPECT_FALSE(ParseOptions(played, error)) << played[2];
        EXPECT_NE(error.find("--replay plays the session as it was recorded"), std::string::npos);
    }
}
