// Swipe recognition by distance, speed and time, and the tile style lookup.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "classic/Swipe.h"
#include "classic/TileStyle.h"
#include "support/CaseName.h"

namespace classic {
namespace {

// One finger movement and the direction it should give. A positive y points up, and an empty
// expected value means that the movement is not a swipe.
struct SwipeCase {
    const char* name;
    engine::Vec2 displacement;
    float seconds;
    std::optional<MoveDirection> expected;
};

class SwipeTable : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeTable, RecognisesLongFastSwipes) {
    const SwipeCase& c = GetParam();
    EXPECT_EQ(RecognizeSwipe(c.displacement, c.seconds, SwipeLimits{}), c.expected);
}

// The distance limit is exclusive: 20 is refused and 25 passes. Speed is distance over time, so 60
// units in 1 s are too slow, while 1000 units in 1.5 s, about 667 per second, are fast enough and
// fail on time alone. A time of zero must still count as fast, and equal x and y travel goes to
// the vertical axis.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeTable,
    ::testing::Values(SwipeCase{"ShortFastRight", {25, 0}, 0.1f, MoveDirection::Right},
                      SwipeCase{"TooShort", {15, 0}, 0.1f, std::nullopt},
                      SwipeCase{"ExactlyTheLeastDistance", {20, 0}, 0.1f, std::nullopt},
                      SwipeCase{"TooSlowAndTooLong", {200, 0}, 3.0f, std::nullopt},
                      SwipeCase{"TooSlow", {60, 0}, 1.0f, std::nullopt},
                      SwipeCase{"FastButPastTheTimeLimit", {1000, 0}, 1.5f, std::nullopt},
                      SwipeCase{"ZeroTime", {0, -30}, 0.0f, MoveDirection::Down},
                      SwipeCase{"Left", {-40, 10}, 0.2f, MoveDirection::Left},
                      SwipeCase{"Up", {10, 40}, 0.2f, MoveDirection::Up},
                      SwipeCase{"DiagonalCountsAsVertical", {30, 30}, 0.2f, MoveDirection::Up},
                      SwipeCase{"DiagonalDown", {-30, -30}, 0.2f, MoveDirection::Down}),
    support::CaseName{});

// The index is the power of two minus one: 8 is 2 to the third and gives 2. Values below 2 give
// -1. The lookup does not stop at the end of the table, since 8192 gives 12 while the last entry
// is 11.
TEST(TileStyle, IndexByValue) {
    const std::pair<int, int> cases[] = {{2, 0},     {4, 1},  {8, 2},  {4096, 11},
                                         {8192, 12}, {1, -1}, {0, -1}, {-8, -1}};
    for (const auto& [value, index] : cases) {
        EXPECT_EQ(StyleIndex(value), index) << value;
    }
}

TEST(TileStyle, DarkLabelOnlyOnTwoAndFour) {
    const engine::Color dark = engine::Color::Rgb255(119, 110, 101);
    EXPECT_EQ(LabelColor(2), dark);
    EXPECT_EQ(LabelColor(4), dark);
    EXPECT_EQ(LabelColor(8), engine::Color::White());
}

TEST(TileStyle, AuthoredTableHasTwelveEntries) {
    std::ifstream file(std::string(TWOFOLD_ASSETS_DIR) + "/" + std::string(kTileStylesResource) + ".json");
    ASSERT_TRUE(file) << "missing style table";
    std::stringstream text;
    text << file.rdbuf();
    std::vector<TileStyle> styles;
    std::string error;
    ASSERT_TRUE(ParseTileStyles(text.str(), styles, error)) << error;
    // Twelve entries have the indices 0 to 11, which cover the values 2 to 4096.
    EXPECT_EQ(styles.size(), 12u);
}

TEST(TileStyle, RefusesMalformedTables) {
    const char* bad[] = {"",
                         "[]",
                         R"({"Data":{}})",
                         R"({"Data":[{"sprite":"x"}]})",
                         R"({"Data":[{"TileColor":"red"}]})",
                         R"({"Data":[3]})"};
    for (const char* json : bad) {
        // The table starts with one entry, so a reader that empties or partly fills it before
        // finding the error would be caught by the size check.
        std::vector<TileStyle> styles{TileStyle{}};
        std::string error;
        EXPECT_FALSE(ParseTileStyles(json, styles, error)) << json;
        EXPECT_EQ(styles.size(), 1u) << "a failed read keeps the table";
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace classic
