// Taps that land once: double clicks, taps during the panels' animations and presses held
// while a screen changes never leave the game stuck or count a game twice.

#include "engine/ui/Canvas.h"
#include "redpacket/RedPacketManager.h"
#include "support/DeadAddress.h"
#include "support/RedPacketScreen.h"
#include "support/ShellFixture.h"

namespace {

using core::GameState;

class TapSafetyTest : public ShellTest {
protected:
    /// Home → a game with a few bricks on the board.
    void StartWithBricks() {
        StartGame();
        for (int column : {0, 0, 1, 1, 2}) {
            Shoot(column);
        }
    }

    /// Two taps on a control, each a press and a release frame: a double click.
    void DoubleClick(const std::string& path) {
        engine::GameObject& control = Object(path);
        const engine::Vec2 at = control.WorldPosition().xy();
        TapAt(at);
        TapAt(at);
    }

    /// Finished games recorded so far.
    [[nodiscard]] int GamesCounted() { return prefs().GetInt("NORMALMAXGAMETIMES"); }
};

TEST_F(TapSafetyTest, DoubleClickingHomeOnThePausePanelLeavesTheHomeScreenOpen) {
    StartWithBricks();
    Tap("Shell/Pause");
    ASSERT_TRUE(Open(panels().m_Pause));
    DoubleClick("Shell/Flow/Pause/Window/Frame/Home");
    RunSeconds(2);
    EXPECT_TRUE(Open(panels().m_Home));
    EXPECT_TRUE(Object("Shell/Flow/Home").activeSelf()) << "the home screen is on screen, not hidden";
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::None);
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    EXPECT_EQ(play().m_State, GameState::StartWait) << "and home still leads into a game";
}

TEST_F(TapSafetyTest, APauseHeldWhileTheLastBrickFliesDoesNotOpenOverGameOver) {
    StartWithBricks();
    const engine::Vec2 pause = Object("Shell/Pause").WorldPosition().xy();
    const engine::Vec2 elsewhere{e().input().screenSize().x / 2, e().input().screenSize().y * 0.93f};
    for (int shot = 0; shot < 400 && !Open(panels().m_GameOver); ++shot) {
        TapAt(ColumnPoint(FullestColumn()));
        Press(pause);  // the finger lands on Pause while the brick flies
        for (int frame = 0; frame < 90 && !Open(panels().m_GameOver) && play().m_State != GameState::Handle &&
                            play().m_State != GameState::ContinueWait;
             ++frame) {
            e().RunFrame();
        }
        if (!Open(panels().m_GameOver)) {
            Release(elsewhere);  // slides off: no pause this time
            continue;
        }
        RunSeconds(1);
        Release(pause);  // released once the game-over screen is up
    }
    ASSERT_TRUE(Open(panels().m_GameOver));
    RunSeconds(1);
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::GameOver);
    EXPECT_EQ(GamesCounted(), 1);

    flow().GamePause();  // nor does the flow pause a finished game when asked
    RunSeconds(1);
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::GameOver);
}

TEST_F(TapSafetyTest, TwoTapsOnTheDeclineWithinItsCloseCountTheGameOnce) {
    StartAdverts();
    StartGame();
    FillBoard();  // with a video ready, the play controller offers the continue
    RunSeconds(1);
    ASSERT_TRUE(Open(panels().m_Continue));
    DoubleClick("Shell/Flow/Continue/Window/Frame/NoThanks");
    flow().ContinueToGameOver();  // the countdown running out in the same moment
    RunSeconds(2);
    EXPECT_TRUE(Open(panels().m_GameOver));
    EXPECT_EQ(play().m_State, GameState::GameOver);
    EXPECT_EQ(GamesCounted(), 1);
    EXPECT_EQ(InterstitialsShown(), (std::vector<std::string>{"ContinueToGameOver"}));
}

TEST_F(TapSafetyTest, ContinueThenHomeTwoFramesApartKeepsTheGameAndNothingComesBackBehindHome) {
    StartWithBricks();
    Tap("Shell/Pause");
    ASSERT_TRUE(Open(panels().m_Pause));
    EngineFixture::Tap("Shell/Flow/Pause/Window/Frame/Continue");
    EngineFixture::Tap(
        "Shell/Flow/Pause/Window/Frame/Home");  // two frames later, while the pause panel closes
    flow().PuaseHome();                         // however the request comes
    RunSeconds(2);
    EXPECT_FALSE(Open(panels().m_Home));
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_NE(play().m_State, GameState::None);
    EXPECT_NE(play().m_State, GameState::Pause);
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), 0) << "nothing was recorded as abandoned";
    e().NotifyPause(true);
    EXPECT_GT(prefs().GetInt("BRICKCOUNT"), 0) << "the game in play is the one saved";
}

TEST_F(TapSafetyTest, AControlTakesNoTapWhileItsPanelOpensOrCloses) {
    StartWithBricks();
    Tap("Shell/Pause", 0);
    e().RunFrame();
    ASSERT_TRUE(panels().m_Pause->Tweener()) << "the pause panel is still opening";
    EngineFixture::Tap("Shell/Flow/Pause/Window/Frame/Restart");
    RunSeconds(1.5f);
    EXPECT_TRUE(Open(panels().m_Pause)) << "the tap during the opening did nothing";
    EXPECT_EQ(GamesCounted(), 0);
    EXPECT_EQ(play().m_State, GameState::Pause);
}

TEST_F(TapSafetyTest, DoubleClickingPlayOrTheStoreStartsOneGameAndOpensOneStore) {
    data().CompleteCourse();
    DoubleClick("Shell/Flow/Home/Window/Btns/Store");
    RunSeconds(1);
    EXPECT_TRUE(Open(panels().m_Store));
    DoubleClick("Shell/Flow/Store/Window/Frame/Close");
    RunSeconds(1);
    EXPECT_FALSE(Open(panels().m_Store));
    EXPECT_TRUE(Open(panels().m_Home));
    DoubleClick("Shell/Flow/Home/Window/Play");
    RunSeconds(1.5f);
    EXPECT_FALSE(Open(panels().m_Home));
    EXPECT_EQ(play().m_State, GameState::StartWait);
}

// The floating red packet lies under every panel: over the store it is neither drawn nor
// reached, so a tap there is the store's, and it is back once the store has closed.
TEST_F(TapSafetyTest, TheFloatingRedPacketCannotBeTappedThroughAPanel) {
    redpacket::RedPacketManager& red = *redpacket::RedPacketManager::Instance(e());
    red.Init(std::vector<std::string>{support::DeadBaseUrl()}, nullptr, 50, 30);
    red.Show();
    RunSeconds(1);
    engine::GameObject& button = Object(std::string(support::redpackets::kLayer) + "GetCash");
    const auto drawn = [&button] {
        const auto* group = button.GetComponent<engine::CanvasGroup>();
        return button.activeInHierarchy() && (group == nullptr || group->alpha > 0);
    };
    ASSERT_TRUE(drawn()) << "on the home screen";
    Tap("Shell/Flow/Home/Window/Btns/Store");
    ASSERT_TRUE(Open(panels().m_Store));
    EXPECT_FALSE(drawn());
    TapAt(button.WorldPosition().xy());
    RunSeconds(1);
    EXPECT_FALSE(red.MaskActiveself()) << "no balance dialog through the store";
    Tap("Shell/Flow/Store/Window/Frame/Close");
    EXPECT_TRUE(drawn());
    TapAt(button.WorldPosition().xy());
    RunSeconds(1);
    EXPECT_TRUE(red.MaskActiveself()) << "on the home screen it opens the balance";
}

}  // namespace
