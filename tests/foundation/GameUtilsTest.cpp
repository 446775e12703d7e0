/*
 * Tests small game helpers against a fresh engine: time, capitalising, JSON text, the stored user
 * label, the screen size and the time constants. Helpers that depend on the running game take the
 * engine as an argument, so a test first changes the clock or the preferences and then reads the
 * result through the helper.
 */
#include "foundation/GameUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FoundationFixture.h"
#include "engine/prefs/Preferences.h"

using foundation::GameUtils;

namespace {

class GameUtilsTest : public FoundationTest {
protected:
    GameUtilsTest() : FoundationTest(1000) {}  // one second after 1970-01-01 00:00:00 UTC
};

TEST_F(GameUtilsTest, CurrentTimeMillisFollowsTheEngineClock) {
    // The cast relies on the fixture's engine having a manual clock. The start of 1000 plus 500
    // gives 1500, and the frames below add another 1000.
    static_cast<engine::ManualClock&>(engine().clock()).AdvanceWall(500);
    EXPECT_EQ(GameUtils::CurrentTimeMillis(engine()), 1500);
    engine().RunFrames(30);  // one second of frames
    EXPECT_EQ(GameUtils::CurrentTimeMillis(engine()), 2500);
}

TEST_F(GameUtilsTest, Capitialize) {
    // Just the first character may change: mIxed keeps its inner capital, and a leading digit or
    // an empty text passes through.
    const std::pair<const char*, const char*> cases[] = {{"uparpu", "Uparpu"}, {"", ""},
                                                         {"a", "A"},           {"Already", "Already"},
                                                         {"9lives", "9lives"}, {"mIxed", "MIxed"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(GameUtils::Capitialize(text), expected) << text;
    }
}

TEST_F(GameUtilsTest, DictionaryToJsonWritesEntriesAsTheyAre) {
    EXPECT_EQ(GameUtils::DictionaryToJson(std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}),
              R"({"a": "1","b": "2"})");
    EXPECT_EQ(GameUtils::DictionaryToJson(std::map<std::string, std::string>{}), "{}");
    // Insertion order is kept for ordered lists; nothing is escaped, not even braces.
    const std::vector<std::pair<std::string, std::string>> entries{{"z", "{0}"}, {"a", "\"q\""}};
    EXPECT_EQ(GameUtils::DictionaryToJson(entries), R"({"z": "{0}","a": ""q""})");
}

TEST_F(GameUtilsTest, UserLabelAndScreenSize) {
    EXPECT_EQ(GameUtils::GetUserLabel(engine()), "");
    engine().prefs().SetString("userLabel", "B");
    EXPECT_EQ(GameUtils::GetUserLabel(engine()), "B");
    EXPECT_EQ(GameUtils::screenBoundsWidth(engine()), 720.f);
    EXPECT_EQ(GameUtils::screenBoundsHeight(engine()), 1280.f);
}

TEST_F(GameUtilsTest, Constants) {
    EXPECT_STREQ(GameUtils::CommonUtils_UDID, "__CommonUtils_UDID___");
    // Each unit is checked against the next smaller one, so 60000 fixes the rest: an hour is
    // 3600000 and a day 86400000.
    EXPECT_EQ(GameUtils::DAY_IN_MILLIS, 24 * GameUtils::HOUR_IN_MILLIS);
    EXPECT_EQ(GameUtils::HOUR_IN_MILLIS, 60 * GameUtils::MINUTE_IN_MILLIS);
    EXPECT_EQ(GameUtils::MINUTE_IN_MILLIS, 60000);
    EXPECT_EQ(GameUtils::Jan1st1970.time_since_epoch().count(), 0);
}

}  // namespace
