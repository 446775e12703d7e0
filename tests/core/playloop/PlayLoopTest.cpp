// The play loop driven by touches: shots into the touched column, the play area, the
// descent, the bottom check, continues, the red-packet overlay, and a board kept across a
// restart of the game.

#include <gtest/gtest.h>

#include "core/nextvalue/Next.h"
#include "redpacket/RedPacketManager.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

using Columns = std::vector<std::vector<int>>;

// Plays the shooter scene with simulated touches and checks the board, the state and the stored
// progress that result. Each test starts from a finished tutorial and a fresh game in StartWait.
// Tests that need a game in play make the first tap themselves and then let Settle run frames
// until the player has control. Faults and special boards are set straight on the play
// controller's fields, after which frames or direct calls carry the game on. A RecordingFlow lives
// on the test's stack while the engine lives until the fixture is destroyed, so it is unhooked
// before the test ends.
class PlayLoopTest : public ShooterSceneTest {
protected:
    PlayLoopTest() { StartGameAfterTutorial(); }
};

TEST_F(PlayLoopTest, TapShootsThePreviewValueIntoTheTouchedColumn) {
    ASSERT_EQ(play().State(), GameState::StartWait);
    // Read before the tap, because the brick must carry what the preview showed before the shot.
    const int value = play().m_Next->Value();
    TapColumn(3);
    // The column list holds the brick as soon as the release frame has run. Its position is
    // compared only after Settle, when it has come to rest.
    ASSERT_EQ(play().m_BricksDic[3].size(), 1u);
    EXPECT_EQ(play().m_BricksDic[3][0]->m_Number, value);
    EXPECT_EQ(play().m_LasetSelect, 3);
    EXPECT_EQ(play().m_Next->Index(), 2);  // the preview is back at the centre
    Settle();
    EXPECT_EQ(play().State(), GameState::Handle);
    const engine::Vec3 at = play().m_BricksDic[3][0]->gameObject().transform.localPosition;
    EXPECT_NEAR(at.x, ColumnX(3), 0.01);
    EXPECT_NEAR(at.y, RowY(0), 0.01);
}

TEST_F(PlayLoopTest, TouchColumnsCoverTheScreenEdges) {
    struct Case {
        float x;
        int column;
    };
    for (const Case& t : {Case{0, 0}, Case{-300, 0}, Case{ScreenX(1), 1}, Case{ScreenX(2), 2}, Case{1079, 4},
                          Case{5000, 4}}) {
        // Clamping comes first, as the touch may lie off the screen: -300 is brought to the left
        // edge and gives column 0, 5000 to the right edge and gives column 4.
        EXPECT_EQ(play().TouchColumn(engine().input().ClampToScreen({t.x, kPlayY})), t.column) << t.x;
    }
    TapAt({-50, kPlayY});
    EXPECT_EQ(play().m_BricksDic[0].size(), 1u);
}

TEST_F(PlayLoopTest, TouchThatBeginsAboveThePlayAreaShootsNothing) {
    // The play area is the lower 80 % of 1920 px, so it ends at 1536. This press at 1632 is above
    // it, and moving down to 400 before the release does not make it a shot.
    Press({ScreenX(1), 1920 * 0.85f});
    engine().input().PointerMove({ScreenX(1), kPlayY});
    engine().RunFrame();
    Release({ScreenX(1), kPlayY});
    EXPECT_EQ(BrickCount(), 0);
    EXPECT_EQ(play().State(), GameState::StartWait);
}

TEST_F(PlayLoopTest, DraggingMovesThePreviewAndTheReleaseShootsThere) {
    Press({ScreenX(0), kPlayY});
    EXPECT_EQ(play().m_Next->Index(), 0);
    engine().input().PointerMove({ScreenX(4), kPlayY});
    // PointerMove only hands over the new position; the preview follows once a frame has run.
    engine().RunFrame();
    EXPECT_EQ(play().m_Next->Index(), 4);
    Release({ScreenX(4), kPlayY});
    EXPECT_EQ(play().m_BricksDic[4].size(), 1u);
}

TEST_F(PlayLoopTest, BoardDescendsOnlyInPlay) {
    engine().RunFrames(30);
    EXPECT_EQ(play().DownValue(), 0);  // waiting for the first tap
    TapColumn(0);
    Settle();
    const float before = play().DownValue();
    engine().RunFrames(30);
    // Thirty frames are one second, and the board sinks six times the speed value in it: with the
    // default speed of 2.4 that is 14.4 units.
    EXPECT_NEAR(play().DownValue() - before, store().DownSpeed() * 6, 0.1);  // one second of descent
    play().GamePause();
    const float paused = play().DownValue();
    engine().RunFrames(30);
    EXPECT_EQ(play().DownValue(), paused);
}

TEST_F(PlayLoopTest, SevenRowsFitAtTheTopAndAnEighthReachesTheBottom) {
    RecordingFlow flow;
    play().SetGameFlow(&flow);
    // With the root at zero the number of rows alone decides. Seven rows reach 735 below the root,
    // short of the launch line at 744; an eighth goes past it.
    play().m_ContentRoot->transform.localPosition = {};
    Place({std::vector<int>{2, 4, 2, 4, 2, 4, 2}});
    EXPECT_FALSE(play().CheckGameOver());
    // The long column is the last one and the others are empty, so a single column anywhere on the
    // board is enough to end the game.
    Place({{}, {}, {}, {}, std::vector<int>{2, 4, 2, 4, 2, 4, 2, 4}});
    EXPECT_TRUE(play().CheckGameOver());
    // No rewarded video before advertising is set up: the game ends, no continue is offered.
    EXPECT_EQ(flow.gameOvers, 1);
    EXPECT_EQ(flow.continueOffers, 0);
    play().SetGameFlow(nullptr);
}

TEST_F(PlayLoopTest, ReachingTheBottomRecordsTheGameAndANewOneCanStart) {
    TapColumn(0);
    Settle();
    play().m_Score = 1234;
    Place({{}, std::vector<int>{2, 4, 2, 4, 2, 4, 2, 4}});
    // No direct call to the check here: one ordinary frame in play has to find the eight rows and
    // end the game.
    engine().RunFrame();
    EXPECT_EQ(play().State(), GameState::GameOver);
    EXPECT_EQ(store().MaxScore(), 1234);
    EXPECT_EQ(engine().prefs().GetInt("MAXSCORE", 0), 1234);
    // The default of -1 makes a key that was never written fail the test. A stored 0 tells the
    // next start that there is no board to restore.
    EXPECT_EQ(engine().prefs().GetInt("BRICKCOUNT", -1), 0);
    EXPECT_EQ(store().m_NormalMaxGameTimes, 1);

    // The same two calls, in the same order, as for a first game; between them they must clear the
    // bricks and the score left by the lost one.
    play().RefreshInitInfo();
    play().GameStartForWait();
    EXPECT_EQ(play().State(), GameState::StartWait);
    EXPECT_EQ(BrickCount(), 0);
    EXPECT_EQ(play().Score(), 0);
}

TEST_F(PlayLoopTest, ContinueKeepsTheTopThreeRowsAndResumes) {
    RecordingFlow flow;
    play().SetGameFlow(&flow);
    TapColumn(0);
    Settle();
    Place({{2, 4, 8, 16, 32}, {}, {64, 128, 256, 512}, {2}});
    play().m_DownValue = 300;
    play().m_ContinueGame = 1;
    play().WaitGameContinue();
    play().ContinueGame();
    // The descent is zero as soon as ContinueGame returns, but the lower rows leave over the
    // following frames, so the board is compared only after 30 of them.
    EXPECT_EQ(play().DownValue(), 0);
    EXPECT_EQ(flow.continueText, "0");
    EXPECT_TRUE(play().BoolContinueGame());
    engine().RunFrames(30);
    // Rows past the third are gone: five bricks become three and four become three, while the
    // empty column and the single brick stay as they were.
    EXPECT_EQ(Values(), (Columns{{2, 4, 8}, {}, {64, 128, 256}, {2}, {}}));
    EXPECT_NEAR(play().m_ContentRoot->transform.localPosition.y, 0, 5);
    Settle();
    EXPECT_EQ(play().State(), GameState::Handle);
    play().SetGameFlow(nullptr);
}

TEST_F(PlayLoopTest, HeldTouchDoesNotFireAfterTheStateChanged) {
    TapColumn(0);
    Settle();
    Press({ScreenX(2), kPlayY});
    EXPECT_TRUE(play().m_Press);
    // Pausing drops the held press. After play resumes, the release therefore has no press to
    // complete and the brick count stays the same.
    play().GamePause();
    EXPECT_FALSE(play().m_Press);
    play().GamePlay();
    const int bricks = BrickCount();
    Release({ScreenX(2), kPlayY});
    EXPECT_EQ(BrickCount(), bricks);
}

TEST_F(PlayLoopTest, RedPacketOverlayInterruptsOnlyAGameInPlay) {
    // The scene's red-packet layer: its mask is up while a red-packet dialog is.
    engine::GameObject& mask = *redpacket::RedPacketManager::Instance(engine())->views.mask;
    ASSERT_FALSE(mask.activeSelf());

    TapColumn(1);
    Settle();
    ASSERT_EQ(play().State(), GameState::Handle);
    mask.SetActive(true);
    // The mask is looked at while a frame runs, so switching it on or off changes the state only
    // after the next frame.
    engine().RunFrame();
    EXPECT_EQ(play().State(), GameState::StartWait);
    mask.SetActive(false);
    engine().RunFrame();
    EXPECT_NE(play().State(), GameState::StartWait);  // a resolution pass runs first
    Settle();
    EXPECT_EQ(play().State(), GameState::Handle);

    play().GamePause();
    mask.SetActive(true);
    // A paused game is not in play, so the mask must leave its state alone; three frames give it
    // the chance to interfere.
    engine().RunFrames(3);
    EXPECT_EQ(play().State(), GameState::Pause);
}

TEST_F(PlayLoopTest, StateChangesShowAndHideTheRedPacketWidget) {
    auto& redPacket = *redpacket::RedPacketManager::Instance(engine());
    struct Case {
        GameState state;
        bool shown;
    };
    // All rows run in one scene, each starting from the state before it. Shown and hidden rows are
    // mixed so that the widget has to go and come back.
    for (const Case& t :
         {Case{GameState::Handle, true}, Case{GameState::Pause, false}, Case{GameState::Tween, true},
          Case{GameState::GameOver, false}, Case{GameState::CourseHandle, false},
          Case{GameState::ContinueWait, false}, Case{GameState::None, true}}) {
        play().ChangeState(t.state);
        EXPECT_EQ(redPacket.WidgetShown(), t.shown) << GameStateName(t.state);
    }
}

TEST_F(PlayLoopTest, HomeScreenRestsThePlayAndLeavingMovesTheRedPacketButtons) {
    RecordingFlow flow;
    engine::GameObject& anchor = engine().CreateObject("HomeRedAnchor");
    anchor.transform.localPosition = {100, 200, 0};
    flow.homeAnchor = &anchor;
    play().SetGameFlow(&flow);
    const redpacket::RedPacketViews& buttons = redpacket::RedPacketManager::Instance(engine())->views;
    const engine::GameObject& getAd = *buttons.getAD;
    const engine::GameObject& getCash = *buttons.getCash;

    TapColumn(1);
    Settle();
    flow.homeOpen = true;
    const float down = play().DownValue();
    engine().RunFrames(10);
    // An open home screen stops the descent without a change of state, hence the exact comparison
    // over ten frames.
    EXPECT_EQ(play().DownValue(), down);
    EXPECT_EQ(play().State(), GameState::Handle);

    // Unlike a plain change to None, which shows the widget, GameHome hides it first. Within 15
    // frames, half a second, it is back and both buttons stand at the home anchor.
    play().GameHome();
    EXPECT_EQ(play().State(), GameState::None);
    auto& redPacket = *redpacket::RedPacketManager::Instance(engine());
    EXPECT_FALSE(redPacket.WidgetShown());
    engine().RunFrames(15);
    EXPECT_TRUE(redPacket.WidgetShown());
    for (const engine::GameObject* button : {&getAd, &getCash}) {
        EXPECT_NEAR(button->WorldPosition().x, 100, 0.01);
        EXPECT_NEAR(button->WorldPosition().y, 200, 0.01);
    }
    play().SetGameFlow(nullptr);
}

TEST_F(PlayLoopTest, UnfinishedBoardIsRestoredAfterARestart) {
    TapColumn(0);
    Settle();
    Place({{8, 4}, {}, {2}, {}, {16}});
    play().m_Score = 321;
    play().m_DownValue = 40;
    store().CollectMoney();
    // Saved after the board, score, descent and coin are set, since the restart brings back only
    // what was stored.
    store().SaveDataForAppPause(play().Score(), play().BoolContinueGame() ? 1 : 0);
    Restart();

    // Loading the scene reads the store; this call is what the test relies on to rebuild the
    // bricks, score and descent from it.
    play().RefreshInitInfo();
    EXPECT_EQ(Values(), (Columns{{8, 4}, {}, {2}, {}, {16}}));
    EXPECT_EQ(play().Score(), 321);
    EXPECT_FLOAT_EQ(play().DownValue(), 40);
    EXPECT_EQ(play().GetMoney(), 1);
    EXPECT_EQ(play().m_ContinueGame, 1);
    const engine::Vec3 at = play().m_BricksDic[0][1]->gameObject().transform.localPosition;
    EXPECT_NEAR(at.x, ColumnX(0), 0.01);
    EXPECT_NEAR(at.y, RowY(1), 0.01);
    // The root hangs below the top by the descent, so a restored 40 puts it at -40.
    EXPECT_NEAR(play().m_ContentRoot->transform.localPosition.y, -40, 0.01);
}

}  // namespace
}  // namespace core::testing
