// Input events as the lines of a recording: every kind reads back as it was written, a line
// that is no event is refused with its reason, and a replay feeds the input while the live
// feeders are off.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputLog.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Floats are compared exactly and not within a tolerance, so a recording that loses even the last
// bit of a position fails. Fields a kind does not use must come back at their defaults.
bool Same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.position.x == b.position.x && a.position.y == b.position.y &&
           a.finger == b.finger && a.key == b.key && a.text == b.text && a.on == b.on && a.frame == b.frame;
}

TEST(InputLog, EveryKindReadsBackAsWritten) {
    // The values are picked to be awkward: 1/3 and 1e-7 have no exact short decimal form, one
    // position is negative and far outside a screen so that clamping would show, and the text
    // mixes multi-byte characters, quotes and a newline.
    const std::vector<InputEvent> events = {
        {.kind = Kind::Down, .position = {270.3f, 510.77f}, .finger = 0, .frame = 15},
        {.kind = Kind::Move, .position = {1.0f / 3.0f, 1e-7f}, .finger = 2, .frame = 16},
        {.kind = Kind::Up, .position = {-4, 99999}, .finger = 0, .frame = 16},
        {.kind = Kind::KeyDown, .key = Key::Left, .frame = 30},
        {.kind = Kind::KeyUp, .key = Key::Backspace, .frame = 31},
        {.kind = Kind::Text, .text = "支付宝 \"x\"\n", .frame = 32},
        {.kind = Kind::Size, .position = {1080, 1920}, .frame = 40},
        {.kind = Kind::Pause, .on = true, .frame = 50},
        {.kind = Kind::Focus, .on = false, .frame = 51},
    };
    for (const InputEvent& event : events) {
        // Dumping escapes the newline inside the text, so an event still takes up a single line.
        const std::string line = ToJson(event).dump();
        std::string error;
        const std::optional<InputEvent> read = ParseInputEvent(nlohmann::json::parse(line), error);
        ASSERT_TRUE(read) << line << ": " << error;
        EXPECT_TRUE(Same(*read, event)) << line;
        // JSON built in memory can hold other number types than parsed text: the library stores a
        // non-negative integer literal as unsigned, but an int as signed. The reader has to accept
        // both.
        const std::optional<InputEvent> direct = ParseInputEvent(ToJson(event), error);
        ASSERT_TRUE(direct) << line << " as built in memory: " << error;
        EXPECT_TRUE(Same(*direct, event)) << line;
    }
}

TEST(InputLog, LinesThatAreNoEventAreRefused) {
    // Each entry is valid JSON, since a syntax error would throw in parse before the event reader
    // ran. What is wrong is the shape, a missing or mistyped field, an unknown name, or a number
    // out of range such as 1e300, which does not fit a float.
    const char* bad[] = {
        R"([1,2])",
        R"({"event":"down","x":1,"y":2,"finger":0})",
        R"({"frame":-1,"event":"down","x":1,"y":2,"finger":0})",
        R"({"frame":1,"event":"swipe"})",
        R"({"frame":1,"event":"down","x":1,"finger":0})",
        R"({"frame":1,"event":"down","x":1e300,"y":2,"finger":0})",
        R"({"frame":1,"event":"move","x":1,"y":2,"finger":1000})",
        R"({"frame":1,"event":"key","key":"F13","down":true})",
        R"({"frame":1,"event":"key","key":"Left"})",
        R"({"frame":1,"event":"text","text":7})",
        R"({"frame":1,"event":"pause"})",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(ParseInputEvent(nlohmann::json::parse(line), error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(InputLog, AReplayFeedsTheInputWhileLiveFeedersOnlyWatch) {
    Input input;
    std::vector<InputEvent> seen;
    input.SetObserver([&seen](const InputEvent& e) { seen.push_back(e); });
    input.PointerDown({10, 20});
    // The observer is told as soon as the event is fed, before BeginFrame makes it part of the
    // frame's state.
    ASSERT_EQ(seen.size(), 1u);
    input.BeginFrame();
    EXPECT_TRUE(input.primaryPressed());

    input.SetLiveFeed(false);
    input.PointerUp({10, 20});  // an automatic player that only watches
    input.BeginFrame();
    // The live release was dropped completely: the pointer still counts as held and the observer
    // heard nothing.
    EXPECT_TRUE(input.primaryHeld());
    EXPECT_EQ(seen.size(), 1u);
    // Replay gets past the switch that stops the live feeders, and it carries window sizes as well
    // as pointer events.
    input.Replay({.kind = Kind::Up, .position = {12, 20}});
    input.Replay({.kind = Kind::Size, .position = {300, 600}});
    input.BeginFrame();
    EXPECT_TRUE(input.primaryReleased());
    EXPECT_EQ(input.screenSize().x, 300);
}

}  // namespace
}  // namespace engine
