// Escape (the Android back key) on the player's own way through the shooter, with the local ad
// network filling: one press is one action of the layer on top (the advert, then a red-packet
// dialog, then a panel, then the game), the screen after it is the expected one, and what an
// advert granted is kept.

#include <chrono>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "config/RunningConfig.h"
#include "engine/net/HttpClient.h"
#include "redpacket/RedListener.h"
#include "redpacket/RedPacketManager.h"
#include "support/CashServer.h"
#include "support/RedPacketScreen.h"
#include "support/ShellFixture.h"

namespace {

using core::GameState;
using Strings = std::vector<std::string>;

class BackKeyTest : public ShellTest {
protected:
    BackKeyTest() {
        StartAdverts();
        StartGame();
    }

    /// One press of Escape, then time for what it starts.
    void PressBack(float settle = 1.5f) {
        e().input().KeyDown(engine::Key::Escape);
        e().RunFrame();
        e().input().KeyUp(engine::Key::Escape);
        RunSeconds(settle);
    }
    /// Runs frames until the advert on screen may be closed (its close control shows).
    void UntilClosable() {
        for (int frame = 0; frame < 30 * 6 && !Object(support::kAdvertClose).activeInHierarchy(); ++frame) {
            e().RunFrame();
        }
        ASSERT_TRUE(AdvertOnScreen().has_value());
        ASSERT_TRUE(Object(support::kAdvertClose).activeInHierarchy());
    }
    /// Plays the rewarded video on screen until "Reward earned".
    void UntilRewardEarned() {
        for (int frame = 0; frame < 30 * 10 && AdvertOnScreen() && !AdvertOnScreen()->completed; ++frame) {
            e().RunFrame();
        }
        ASSERT_TRUE(AdvertOnScreen() && AdvertOnScreen()->completed) << "no rewarded video played to its end";
    }
    /// Plays into the fullest column until the play controller offers the continue.
    void UntilTheOffer() {
        FillBoard();
        RunSeconds(1.5f);
        ASSERT_TRUE(Open(panels().m_Continue)) << "with a video ready, the full board offers a continue";
    }
    /// The game over, reached by declining the offer, its interstitial closed.
    void UntilGameOver() {
        UntilTheOffer();
        Tap("Shell/Flow/Continue/Window/Frame/NoThanks", 2);
        ASSERT_TRUE(Open(panels().m_GameOver));
        ASSERT_TRUE(AdvertOnScreen().has_value()) << "the game-over interstitial";
        UntilClosable();
        CloseAdvert(2);
        ASSERT_FALSE(AdvertOnScreen().has_value());
    }
    [[nodiscard]] int BrickTotal() {
        int total = 0;
        for (const auto& [column, bricks] : play().m_BricksDic) {
            total += static_cast<int>(bricks.size());
        }
        return total;
    }
    [[nodiscard]] bool InPlay() {
        const GameState s = play().m_State;
        return s == GameState::StartWait || s == GameState::Handle || s == GameState::Check ||
               s == GameState::Tween;
    }
};

TEST_F(BackKeyTest, OnAContinueVideoThatEarnedItsRewardItClosesTheVideoAndTheGameGoesOn) {
    UntilTheOffer();
    Tap("Shell/Flow/Continue/Window/Frame/Watch", 0.5f);
    UntilRewardEarned();
    PressBack(2);
    EXPECT_FALSE(AdvertOnScreen().has_value());
    EXPECT_FALSE(Open(panels().m_Continue));
    EXPECT_FALSE(Open(panels().m_GameOver)) << "the continue the player earned is kept";
    EXPECT_TRUE(InPlay()) << static_cast<int>(play().m_State);
    EXPECT_TRUE(play().BoolContinueGame()) << "the continue is spent";
    EXPECT_EQ(InterstitialsShown(), Strings{});
    EXPECT_EQ(prefs().GetInt("NORMALMAXGAMETIMES"), 0) << "no game was recorded as finished";
}

TEST_F(BackKeyTest, OnAContinueVideoBeforeItsRewardItClosesTheVideoAndTheOfferStays) {
    UntilTheOffer();
    Tap("Shell/Flow/Continue/Window/Frame/Watch", 0.5f);
    ASSERT_TRUE(AdvertOnScreen().has_value());
    RunSeconds(1);
    PressBack(1);
    EXPECT_FALSE(AdvertOnScreen().has_value());
    EXPECT_TRUE(Open(panels().m_Continue)) << "leaving the video early leaves the offer open";
    EXPECT_EQ(play().m_State, GameState::Pause);
    RunSeconds(6);
    EXPECT_TRUE(Open(panels().m_Continue)) << "its countdown stopped";
    Tap("Shell/Flow/Continue/Window/Frame/Watch", 0.5f);
    UntilRewardEarned();
    CloseAdvert(2);
    EXPECT_FALSE(Open(panels().m_Continue));
    EXPECT_TRUE(InPlay());
}

TEST_F(BackKeyTest, OnTheDoubleCoinsVideoThatEarnedItsRewardItClosesTheVideoAndTheDoublingIsKept) {
    play().AddGetMoney(4);  // four board coins collected in this game
    data().AddMoney(4);
    UntilGameOver();
    const int before = data().m_Money;
    ASSERT_TRUE(Object("Shell/Flow/GameOver/Window/Frame/DoubleMoney").activeSelf());
    Tap("Shell/Flow/GameOver/Window/Frame/DoubleMoney", 0.5f);
    UntilRewardEarned();
    PressBack(2);
    EXPECT_FALSE(AdvertOnScreen().has_value());
    EXPECT_TRUE(Open(panels().m_GameOver)) << "the game-over screen stays";
    EXPECT_FALSE(Open(panels().m_Home));
    EXPECT_EQ(data().m_Money, before + 4);
    EXPECT_EQ(play().GetMoney(), 8);
}

TEST_F(BackKeyTest, OnTheGameOverInterstitialItWaitsForTheCloseControlThenClosesOnlyTheAdvert) {
    UntilTheOffer();
    Tap("Shell/Flow/Continue/Window/Frame/NoThanks", 2);
    ASSERT_TRUE(Open(panels().m_GameOver));
    ASSERT_TRUE(AdvertOnScreen().has_value());
    ASSERT_FALSE(Object(support::kAdvertClose).activeInHierarchy());
    PressBack(0.2f);
    EXPECT_TRUE(AdvertOnScreen().has_value()) << "not closable yet";
    EXPECT_TRUE(Open(panels().m_GameOver)) << "and nothing beneath it moved";
    UntilClosable();
    PressBack(3);
    EXPECT_FALSE(AdvertOnScreen().has_value());
    EXPECT_TRUE(Open(panels().m_GameOver)) << "the score screen stays";
    EXPECT_FALSE(Open(panels().m_Home));
    EXPECT_EQ(InterstitialsShown(), Strings{"ContinueToGameOver"}) << "no second interstitial";
    PressBack(3);
    EXPECT_TRUE(Open(panels().m_Home)) << "the next press is the score screen's: home";
}

TEST_F(BackKeyTest, OnTheResumeInterstitialItClosesTheAdvertAndDoesNotPauseAgain) {
    for (int column : {0, 1, 2}) {
        Shoot(column);
    }
    PressBack();
    ASSERT_TRUE(Open(panels().m_Pause)) << "in play, the back key pauses";
    PressBack(2);
    ASSERT_FALSE(Open(panels().m_Pause)) << "on the pause panel, it resumes";
    ASSERT_EQ(InterstitialsShown(), Strings{"PopContinueGame"});
    ASSERT_TRUE(AdvertOnScreen().has_value());
    PressBack(0.2f);
    EXPECT_FALSE(Open(panels().m_Pause)) << "a press on the advert before it may close pauses nothing";
    UntilClosable();
    PressBack();
    EXPECT_FALSE(AdvertOnScreen().has_value());
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_TRUE(InPlay());
}

// The red-packet pop-up, offered by the game itself: a merge big enough asks the cash server,
// which has one waiting.
TEST_F(BackKeyTest, OnTheRedPacketPopUpItClosesThePopUpAndTheGameIsNotPaused) {
    support::CashServer server;
    server.Reply("login",
                 R"({"id":7,"hasRedPacket":false,"sumCash":0,"maxPassedID":0,"surplusTurntableNum":3})");
    server.Reply("look/ad/v2", R"({"hasRedPacket":true})");
    auto config = std::make_shared<config::GameConfig>(*config::RunningConfig(e()));
    config->shooterMinCanShowRedNum = 2;  // every merge asks
    config::GameConfigHelper::Publication(e())->Set(config);
    redpacket::RedPacketManager& red = *redpacket::RedPacketManager::Instance(e());
    red.Init(std::vector<std::string>{server.Url()},
             &e().CreateObject("Listener").AddComponent<redpacket::RedListener>(), 50, 30);
    red.Show();
    const auto popUp = [this] { return support::redpackets::Shown(e(), "WaitOpen"); };
    for (int shot = 0; shot < 60 && !popUp(); ++shot) {
        Shoot(shot % 2);
        e().http().WaitIdle(std::chrono::seconds(5));
        RunSeconds(0.2f);
    }
    ASSERT_TRUE(popUp()) << "a merge made the game offer a red packet";
    RunSeconds(0.6f);
    const auto bricks = BrickTotal();
    Shoot(0);  // a tap on the board, beside the pop-up's card and its close control
    EXPECT_EQ(BrickTotal(), bricks) << "no touch reaches the board under the dialog";
    PressBack();
    EXPECT_FALSE(popUp());
    EXPECT_FALSE(red.MaskActiveself());
    EXPECT_FALSE(Open(panels().m_Pause)) << "the press was the pop-up's";
    EXPECT_TRUE(InPlay());
    PressBack();
    EXPECT_TRUE(Open(panels().m_Pause)) << "the next one is the game's";
}

}  // namespace
