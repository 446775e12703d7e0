// The command line's shooter player: its column choice and whole games played by touches.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/playloop/ShooterAutoplay.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

// Checks the player's choice of column on fixed boards. A shot lands under the column's last
// brick, and an equal neighbour there beats a shorter column. For 8 on {4, 8}, {4} both columns
// would touch the 8, and the shorter column 1 wins. Without an equal neighbour the leftmost of the
// shortest columns is taken.
TEST(ShooterAutoplayChoice, PrefersEqualNeighboursThenTheShortestColumn) {
    struct Case {
        std::vector<std::vector<int>> columns;
        int value;
        int column;
    };
    for (const Case& t :
         {Case{{{}, {}, {}, {}, {}}, 2, 0}, Case{{{2}, {}, {}, {}, {}}, 2, 1},
          Case{{{4, 8}, {4}, {2}, {2, 2}, {16}}, 8, 1}, Case{{{2}, {4}, {}, {8}, {16}}, 16, 4},
          Case{{{2, 2}, {2}, {2, 2}, {}, {}}, 4, 3}}) {
        EXPECT_EQ(ChooseColumn(t.columns, t.value), t.column);
    }
}

class AutoplayTest : public ShooterSceneTest {};

TEST_F(AutoplayTest, PlaysWholeGamesWithTouchesAndReportsEachOnce) {
    ShooterAutoplay player;
    std::vector<ShooterGameReport> reports;
    // Twenty minutes at 30 frames a second, so a stuck player ends in a failed check rather than
    // an endless loop.
    for (int frame = 0; frame < 30 * 60 * 20 && reports.size() < 2; ++frame) {
        // Step runs before the frame and gives a report only when a game has ended.
        if (auto report = player.Step(engine())) {
            reports.push_back(*report);
        }
        engine().RunFrame();
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].game, 1);
    EXPECT_EQ(reports[1].game, 2);
    for (const ShooterGameReport& r : reports) {
        EXPECT_GT(r.shots, 7);
        EXPECT_GE(r.best, r.score);
        EXPECT_GE(r.maxValue, 2);
        EXPECT_GT(r.frames, 0);
    }
    // The best score carries over from one game to the next.
    EXPECT_EQ(reports[1].best, std::max(reports[0].score, reports[1].score));
    EXPECT_TRUE(store().Course());  // the first game began with the tutorial shot

    const auto line = nlohmann::json::parse(ToJsonLine(reports[0]));
    EXPECT_EQ(line["mode"], "shooter");
    EXPECT_EQ(line["score"], reports[0].score);
    EXPECT_EQ(line["shots"], reports[0].shots);
    // The parsed object does not show the order of the keys, so the start of the raw line is
    // compared as text.
    EXPECT_EQ(ToJsonLine(reports[0]).rfind("{\"game\":1,\"mode\":\"shooter\",\"score\":", 0), 0u);
}

}  // namespace
}  // namespace core::testing
