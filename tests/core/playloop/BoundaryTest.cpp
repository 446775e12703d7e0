// The play loop's limits, each at the exact point where the rule changes: the bottom check at
// the launch line, the touch columns at their edges, the milestone of 8192, and the row by row
// sinking of the bonus clear.

#include <gtest/gtest.h>

#include <vector>

#include "core/board/BoardGeometry.h"
#include "localization/Localization.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

class BoundaryTest : public ShooterSceneTest {
protected:
    BoundaryTest() { StartPlaying(); }
};

TEST_F(BoundaryTest, ABoardExactlyAtTheLaunchLineHasReachedTheBottom) {
    RecordingFlow flow;
    play().SetGameFlow(&flow);
    const std::vector<int> seven = {2, 4, 2, 4, 2, 4, 2};
    Place({seven});
    // Seven rows reach 735 below the root; at 9 below the top the lowest one touches -744.
    play().m_DownValue = 9;
    play().m_ContentRoot->transform.localPosition = {0, -9, 0};
    EXPECT_TRUE(play().CheckGameOver());
    EXPECT_EQ(flow.gameOvers, 1);
    play().m_DownValue = 8.9f;
    play().m_ContentRoot->transform.localPosition = {0, -8.9f, 0};
    EXPECT_FALSE(play().CheckGameOver()) << "a little higher it has not";
    play().SetGameFlow(nullptr);
}

TEST_F(BoundaryTest, TouchColumnsChangeAtTheirEdges) {
    // A touch column is 101 units wide and starts 252.5 units left of the board's centre.
    for (int column = 1; column < kColumnCount; ++column) {
        const float edge = -252.5f + 101.f * static_cast<float>(column);
        for (const auto& [x, expected] :
             {std::pair{edge - 0.3f, column - 1}, std::pair{edge + 0.3f, column}}) {
            const engine::Vec2 screen = play().m_ContentRoot->World().Apply({x, 0});
            EXPECT_EQ(play().TouchColumn({screen.x, kPlayY}), expected) << "board x " << x;
        }
    }
}

TEST_F(BoundaryTest, TheLargestMilestoneShowsOnlyWhenNoneWasShown) {
    RecordingFlow flow;
    play().SetGameFlow(&flow);
    store().m_isOpenAchieve = 1;  // the 2048 notice was shown in this game
    play().openAchievement(8192);
    EXPECT_TRUE(flow.achievements.empty());
    EXPECT_EQ(store().m_isOpenAchieve, 1);
    store().m_isOpenAchieve = 0;
    play().openAchievement(8192);
    EXPECT_EQ(
        flow.achievements,
        std::vector<std::string>{localization::Localization::Instance(engine()).GetLable("SPEEDLEVELUP3")});
    EXPECT_EQ(store().m_isOpenAchieve, 2);
    play().SetGameFlow(nullptr);
}

TEST_F(BoundaryTest, TheBonusClearSinksTheBoardRowByRow) {
    Place({{16384}, {2, 4, 8, 16}});
    std::vector<engine::Ref<engine::GameObject>> column;
    for (Brick* brick : play().m_BricksDic[1]) {
        column.emplace_back(&brick->gameObject());
    }
    const auto sinking = [&](int row) {
        const engine::GameObject* brick = column[static_cast<std::size_t>(row)].Get();
        return brick == nullptr || brick->transform.localPosition.y < RowY(row) - 0.5f;
    };
    play().ChangeState(GameState::Check);
    int frames = 0;
    while (!sinking(0) && frames++ < 60) {
        engine().RunFrame();
    }
    ASSERT_TRUE(sinking(0));
    EXPECT_FALSE(sinking(3)) << "the fourth row waits 0.3 s";
    RunSeconds(0.2f);
    EXPECT_TRUE(sinking(2));
    EXPECT_FALSE(sinking(3));
    RunSeconds(0.15f);
    EXPECT_TRUE(sinking(3));
}

}  // namespace
}  // namespace core::testing
