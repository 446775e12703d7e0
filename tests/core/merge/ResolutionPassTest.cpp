// Resolution passes on the scene's board: merges applied with their scores and push-backs,
// the bonus clear, board coins and milestones.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/coins/MoneyManager.h"
#include "core/nextvalue/LevelUpBanner.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "support/CaseName.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

using Columns = std::vector<std::vector<int>>;

/// A game in play (start prompt gone), with the headless flow: milestones resume at once.
class ResolutionPassTest : public ShooterSceneTest {
protected:
    ResolutionPassTest() { StartPlaying(); }
};

// Boards are lists of columns from left to right, each read from its top brick down. `after` names
// all five columns, while `board` may leave out empty ones on the right.
struct MergeCase {
    const char* name;
    Columns board;
    int lastShot;
    Columns after;
    // Sum of the values that the merges produce, not of the bricks used up. For {8, 4, 4} the
    // fours give 8 and the two eights then give 16, so 24.
    int score;
};

class MergeOutcome : public ResolutionPassTest, public ::testing::WithParamInterface<MergeCase> {};

// Handle is checked as well as the board, so a case passes only when its passes have come to rest
// and the chain of merges is finished.
TEST_P(MergeOutcome, LeavesTheExpectedBoardAndScore) {
    const MergeCase& t = GetParam();
    Resolve(t.board, t.lastShot);
    EXPECT_EQ(play().State(), GameState::Handle) << t.name;
    EXPECT_EQ(Values(), t.after) << t.name;
    EXPECT_EQ(play().Score(), t.score) << t.name;
}

// A group of n equal bricks becomes one brick of value × 2^(n-1) and scores once: three 16s give
// 16 × 4 = 64, and the four 2s of the last case give 2 × 8 = 16. A pair lying side by side ends in
// the column of the shot, or in the nearer column if the shot fell elsewhere. In the row of three
// the middle brick stays, although the shot was on the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeOutcome,
    ::testing::Values(
        MergeCase{
            "vertical pair: the upper one stays", {{}, {}, {8, 4, 4}}, 2, {{}, {}, {16}, {}, {}}, 8 + 16},
        MergeCase{"pair, shot into the right column", {{}, {4}, {4}}, 2, {{}, {}, {8}, {}, {}}, 8},
        MergeCase{"pair, shot into the left column", {{}, {4}, {4}}, 1, {{}, {8}, {}, {}, {}}, 8},
        MergeCase{"pair, shot further right", {{4}, {4}, {}, {}, {2}}, 4, {{}, {8}, {}, {}, {2}}, 8},
        MergeCase{
            "three in a row grow by four, scored once", {{16}, {16}, {16}}, 0, {{}, {64}, {}, {}, {}}, 64},
        MergeCase{"a spent brick keeps equal bricks apart", {{8}, {-1}, {8}}, 0, {{8}, {-1}, {8}, {}, {}}, 0},
        MergeCase{"a chain through a busy neighbour doubles once more",
                  {{}, {2, 2, 2}, {2}},
                  1,
                  {{}, {16}, {}, {}, {}},
                  16}),
    support::CaseName{});

TEST_F(ResolutionPassTest, AMergeTo2048CountsOnTheMilestoneCounterWhichStopsAtTheTop) {
    struct Case {
        int stored;
        int after;
    };
    // At INT_MAX a plain increment would overflow a signed int, which is undefined behaviour, so
    // the counter has to hold its value there while the merge itself still happens.
    for (const Case t : {Case{0, 1}, Case{INT_MAX, INT_MAX}}) {
        store().m_process2048 = t.stored;
        Resolve({{1024, 1024}}, 0);
        EXPECT_EQ(Values()[0], std::vector<int>{2048}) << t.stored;
        EXPECT_EQ(store().m_process2048, t.after) << t.stored;
    }
}

TEST_F(ResolutionPassTest, MergePushesTheBoardBackByTheDoublingsButNeverBelowZero) {
    play().m_DownValue = 100;
    Resolve({{4, 4}}, 0);
    // One merge to 8: pushed back by log2(8) × 6, then a few frames of descent.
    EXPECT_NEAR(play().DownValue(), 100 - 18, 12);
    // Descent alone only raises the value from 100, so a result below 94 cannot come about without
    // the push-back.
    EXPECT_LT(play().DownValue(), 100 - 18 + 12);

    // A lone 2 has nothing to merge with, so the push-back here comes from the hit. With only 3 to
    // give back, a result below 3 shows that it was applied, and one of at least 0 shows that it
    // was cut off.
    play().m_DownValue = 3;
    play().m_Hit = true;
    Resolve({{2}}, 0);
    EXPECT_GE(play().DownValue(), 0);
    EXPECT_LT(play().DownValue(), 3);
}

TEST_F(ResolutionPassTest, OverLimitMergeScoresTheFixedScoreAndEndsInTheBonusClear) {
    // Taken from the scene rather than written as a number, so the test holds when the fixed score
    // is tuned.
    const int maxScore = play().m_MaxValueScore;
    play().m_DownValue = 200;
    Resolve({{8192, 2}, {8192}, {4, 8}}, 1);
    EXPECT_EQ(play().State(), GameState::Handle);
    // Exact equality also shows that the 2, 4 and 8 swept away by the clear add nothing to the
    // score.
    EXPECT_EQ(play().Score(), maxScore);
    // Only the spent brick stays, packed to the top; the board is back near the top.
    EXPECT_EQ(Values(), (Columns{{}, {-1}, {}, {}, {}}));
    // Even the usual push-back for 16384, log2 = 14 times 6 = 84, would leave 116 of the 200. A
    // value under 20 therefore needs the clear to move the board as well.
    EXPECT_LT(play().DownValue(), 20);
    // The brick's own index must agree with its place in the column list after packing.
    EXPECT_EQ(play().m_BricksDic[1][0]->m_Index, 0);
}

TEST_F(ResolutionPassTest, NewGameDuringABonusClearIsLeftAlone) {
    // Placing 16384 directly starts the clear from the Check state without needing a merge first.
    Place({{16384, 2}, {4}});
    play().ChangeState(GameState::Check);
    engine().RunFrame();
    ASSERT_EQ(play().State(), GameState::Pause);  // the bonus clear runs
    play().RefreshInitInfo();
    play().GameStartForWait();
    // Gives steps of the old clear time to act, if they survived the restart. They would show as a
    // changed state or as bricks on the emptied board.
    engine().RunFrames(60);
    EXPECT_EQ(play().State(), GameState::StartWait);
    EXPECT_EQ(BrickCount(), 0);
}

TEST_F(ResolutionPassTest, BoardCoinAfterFifteenMergesOneAtATimeCollectedBeforeMerges) {
    MoneyManager& coin = *MoneyManager::Instance(engine());
    play().m_CombineTimes = 14;
    // The 2 and the 8 cannot merge, so the pass leaves the merge count at the value set above and
    // only the threshold decides.
    Resolve({{2}, {}, {}, {}, {8}}, 4);
    EXPECT_FALSE(coin.State());  // 14 merges: no coin yet

    play().m_CombineTimes = 15;
    Resolve({{2}, {}, {}, {}, {8}}, 4);
    ASSERT_TRUE(coin.State());
    const int column = coin.Array();
    // The coin takes the first free cell under the column's bricks, whose index equals the number
    // of bricks there.
    EXPECT_EQ(coin.Index(), static_cast<int>(play().m_BricksDic[column].size()));

    play().GiveMoney();
    EXPECT_EQ(coin.Array(), column);  // a coin on the board: no second one

    // A shot into the coin's column collects it before its merge applies.
    const int money = store().Money();
    // The coin's column is drawn at random, so the board is built around whichever column came
    // out.
    std::vector<std::vector<int>> board(5);
    board[static_cast<std::size_t>(column)] = {16, 16};
    play().m_Hit = true;
    Resolve(board, column);
    EXPECT_FALSE(coin.State());
    EXPECT_EQ(store().Money(), money + 1);
    EXPECT_EQ(play().GetMoney(), 1);
    // Had the merge been counted before the reset, the count would end at 0 instead of 1.
    EXPECT_EQ(play().m_CombineTimes, 1);  // reset by the coin, then the merge of the shot
}

// Seven bricks leave a column no room for a coin. The draw then answers -1, and GiveMoney must
// place nothing even though 20 merges are past the threshold of 15.
TEST_F(ResolutionPassTest, NoCoinColumnWhenEveryColumnIsFull) {
    const std::vector<int> tall(7, 2);
    Place({tall, tall, tall, tall, tall});
    EXPECT_EQ(play().RandomMoneyArray(), -1);
    play().m_CombineTimes = 20;
    play().GiveMoney();
    EXPECT_FALSE(MoneyManager::Instance(engine())->State());
    Place({tall, tall, {2}, tall, tall});
    // With a single column left open the random choice has one possible result, so it can be
    // compared exactly.
    EXPECT_EQ(play().RandomMoneyArray(), 2);
}

TEST_F(ResolutionPassTest, MilestonesShowEachTextOnceInOrder) {
    // Takes the place of the flow that resumes at once: it records the texts, and the Pause set by
    // a milestone stays visible to the test.
    RecordingFlow flow;
    play().SetGameFlow(&flow);
    localization::Localization& texts = localization::Localization::Instance(engine());
    play().openAchievement(4096);
    play().openAchievement(2048);  // 4096 was first: nothing more
    EXPECT_EQ(flow.achievements, (std::vector<std::string>{texts.GetLable("SPEEDLEVELUP2")}));
    EXPECT_EQ(play().State(), GameState::Pause);
    // The store keeps the highest milestone shown, not one flag for each. After 4096 it holds 2,
    // which also covers the skipped 2048.
    EXPECT_EQ(store().m_isOpenAchieve, 2);

    store().m_isOpenAchieve = 0;
    flow.achievements.clear();
    play().openAchievement(2048);
    play().openAchievement(2048);
    play().openAchievement(4096);
    EXPECT_EQ(flow.achievements,
              (std::vector<std::string>{texts.GetLable("SPEEDLEVELUP"), texts.GetLable("SPEEDLEVELUP2")}));

    store().m_isOpenAchieve = 0;
    // Level mode shows no milestones, so even 8192 with a cleared marker must record nothing.
    store().GameModeInit(2);
    flow.achievements.clear();
    play().openAchievement(8192);
    EXPECT_TRUE(flow.achievements.empty());
    // The recorder is a local object and ends with this body, before the scene does. Leaving it
    // set would give the scene a dangling pointer during teardown.
    play().SetGameFlow(nullptr);
}

TEST_F(ResolutionPassTest, HardModeSpeedLevelRisesWithTheLargestBrick) {
    store().GameModeInit(1);
    // Read after the mode is set, because a change of mode also sets the speeds.
    const float base = store().m_DownSpeedDef;
    Resolve({{2048}}, 0);
    EXPECT_NEAR(store().DownSpeed(), base * 1.2f, 1e-4);
    EXPECT_EQ(play().m_LevelUp->m_LevelUpText->text,
              localization::Localization::Instance(engine()).GetLable("SPEEDLEVELUPTIP"));
    Resolve({{4}}, 0);  // a smaller largest value never lowers it
    EXPECT_NEAR(store().DownSpeed(), base * 1.2f, 1e-4);
}

// Each merge counts only for the value it produces: the second one makes 4096 and must leave the
// 2048 counter at 1.
TEST_F(ResolutionPassTest, BigMergesAreCountedInTheProgressStore) {
    Resolve({{1024, 1024}}, 0);
    Resolve({{2048, 2048}}, 0);
    EXPECT_EQ(store().m_process2048, 1);
    EXPECT_EQ(store().m_process4096, 1);
}

}  // namespace
}  // namespace core::testing
