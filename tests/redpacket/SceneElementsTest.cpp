// The small pieces around the manager: the listener that opens a waiting red packet (after a
// video above half a yuan), the marquee of withdrawal notices, the floating tip, the bubble and
// the wiggle.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RedPacketFixture.h"
#include "ads/AdManager.h"
#include "ads/AdPlatform.h"
#include "config/GameConfig.h"
#include "redpacket/BubbleManager.h"
#include "redpacket/PaoMaDengManager.h"
#include "redpacket/RedHit.h"
#include "redpacket/RedListener.h"
#include "redpacket/TipsManager.h"

namespace redpacket::testing {
namespace {

constexpr const char* kOpened = R"({"redMoney":0.3,"sumCash":0.9,"hasRedPacket":false,"isIndulge":false})";

class ListenerTest : public RedPacketTest {
protected:
    /// Logged in with that balance, a red packet waiting on screen, and the game's listener.
    void WaitingWith(const std::string& balance) {
        server.Reply("login", R"({"id":3,"hasRedPacket":true,"sumCash":)" + balance + "}");
        server.Reply("cash/v2", kOpened);
        Init(&engine().CreateObject("GameListener").AddComponent<RedListener>());
        manager().CheckRedPacket();
        Settle();
        ASSERT_TRUE(Shown("WaitOpen"));
    }
    TipsManager& bubble() { return *TipsManager::Instance(engine()); }
};

TEST_F(ListenerTest, UpToHalfAYuanTheRedPacketOpensAtOnce) {
    WaitingWith("0.5");
    TapLayer("WaitOpen/Open");
    EXPECT_EQ(server.Count("cash/v2"), 1);
    EXPECT_TRUE(Shown("HaveOpen"));
    EXPECT_FALSE(bubble().playering);
}

TEST_F(ListenerTest, AboveItAVideoComesFirstAndWithoutOneTheBubbleSaysSo) {
    WaitingWith("0.6");
    TapLayer("WaitOpen/Open");  // advertising is not set up: no video
    EXPECT_EQ(server.Count("cash/v2"), 0);
    EXPECT_TRUE(bubble().playering);
    EXPECT_EQ(bubble().bubblet()->text, "暂时没有视频，请稍后再试");
    EXPECT_TRUE(Shown("WaitOpen"));
}

TEST_F(ListenerTest, TheVideosRewardOpensItAndAVideoClosedEarlyOpensNothing) {
    config::AdConfig network;
    network.adID = "uparpu";
    network.appID = "app-1";
    network.appKey = "key-1";
    network.enableReward = true;
    network.rewardID = "reward-1";
    config::GameConfig settings;
    settings.adLoadInterval = 0;
    ads::AdManager::Instance(engine())->InitAd({network},
                                               std::make_shared<const config::GameConfig>(settings));
    auto* platform = ads::AdPlatform::Instance(engine());
    ASSERT_EQ(platform->SetLoadSettings(100, 0.5), std::nullopt);
    WaitingWith("0.6");
    for (const auto& [watched, opens] : {std::pair{1.f, 0}, std::pair{6.f, 1}}) {
        ads::AdManager::Instance(engine())->doPreloadReward(true);
        RunSeconds(0.7f);
        TapLayer("WaitOpen/Open");
        ASSERT_TRUE(platform->CoversScreen()) << watched;
        EXPECT_FALSE(bubble().playering) << "no \"no video\" bubble over the video that plays";
        RunSeconds(watched);
        Tap("AdPlatform/FullScreen/Close");  // the player closes the video
        Settle();
        EXPECT_EQ(server.Count("cash/v2"), opens) << watched;
    }
    RunSeconds(0.6f);
    EXPECT_TRUE(Shown("HaveOpen"));
}

class MarqueeTest : public RedPacketTest {
protected:
    PaoMaDengManager& marquee() { return *PaoMaDengManager::Instance(engine()); }
    /// Runs the marquee to its end; each line in the order it came up.
    std::vector<std::string> Lines() {
        std::vector<std::string> shown;
        bool up = false;
        for (int frame = 0; frame < 30 * 60 * 3 && marquee().isShowPaMaDeng; ++frame) {
            engine().RunFrame();
            const bool nowUp = marquee().obj->activeSelf();
            if (nowUp && !up) {
                engine().RunFrame();  // the line is put up in the routine's step of this frame
                shown.push_back(marquee().tips->text);
            }
            up = nowUp;
        }
        return shown;
    }
};

TEST_F(MarqueeTest, EveryNameButTheLastIsDecoratedAndEachLineComesOnceTopOfTheStackFirst) {
    marquee().nameAsset = "甲,乙,丙";
    marquee().StartShowTips();  // the top line goes up at once
    std::vector<std::string> order{marquee().tips->text};
    order.insert(order.end(), marquee().tipsStack.rbegin(), marquee().tipsStack.rend());
    const std::vector<std::string> shown = Lines();
    EXPECT_EQ(shown, order);
    EXPECT_EQ(std::multiset<std::string>(shown.begin(), shown.end()),
              (std::multiset<std::string>{"用户甲提现100元成功", "用户乙提现100元成功", "丙"}));
    EXPECT_FALSE(marquee().obj->activeSelf());
}

TEST_F(MarqueeTest, ANameTwiceIsShownOnceAndThePackagedListRuns) {
    marquee().nameAsset = "甲,甲,乙";
    marquee().StartShowTips();
    EXPECT_EQ(Lines().size(), 2u);

    Restart();
    const std::string names = marquee().nameAsset;
    ASSERT_FALSE(names.empty());
    marquee().StartShowTips();
    const auto lines = Lines();
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(std::count(names.begin(), names.end(), ',') + 1));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("用户"); }),
              static_cast<long>(lines.size()) - 1);
}

TEST_F(RedPacketTest, ASecondFloatingTipCutsTheFirstShortAndRunsItsOwnTwoSeconds) {
    BubbleManager& tips = *BubbleManager::Instance(engine());
    tips.ShowTips("请输入姓名");
    RunSeconds(1);
    tips.ShowTips("请输入手机号");
    EXPECT_EQ(Tip(), "请输入手机号");
    RunSeconds(1.9f);
    EXPECT_EQ(Tip(), "请输入手机号");
    RunSeconds(0.2f);
    EXPECT_EQ(Tip(), "");
}

TEST_F(RedPacketTest, TheBubbleIgnoresACallInFlight) {
    TipsManager& bubble = *TipsManager::Instance(engine());
    engine::GameObject& picture = bubble.bubble->gameObject();
    const float a = bubble.A->WorldPosition().y;
    const float b = bubble.B->WorldPosition().y;
    bubble.Show();
    RunSeconds(0.3f);
    const float midway = picture.WorldPosition().y;
    EXPECT_GT(midway, a);
    bubble.Show();  // in flight: nothing starts again
    RunSeconds(0.05f);
    EXPECT_GE(picture.WorldPosition().y, midway);
    RunSeconds(0.3f);
    EXPECT_NEAR(picture.WorldPosition().y, b, 0.5f);
    EXPECT_NEAR(bubble.bubble->color.a, 0.8f, 0.01f);
    RunSeconds(1.4f);
    EXPECT_FALSE(bubble.playering);
    EXPECT_NEAR(bubble.bubble->color.a, 0, 0.01f);
}

TEST_F(RedPacketTest, TheWiggleRestsFiveSecondsSwingsTwiceAndStopsWhenHidden) {
    engine::GameObject& button = engine().CreateObject("Store");
    RedHit& wiggle = button.AddComponent<RedHit>();
    wiggle.Play();
    RunSeconds(4.9f);
    EXPECT_EQ(button.transform.localEulerAngles.z, 0);
    EXPECT_GT(button.transform.localScale.x, 1);  // it pulses meanwhile
    float lowest = 0;
    float highest = 0;
    int frames = 0;
    for (RunSeconds(0.2f); wiggle.m_PlayState && frames < 300; ++frames) {
        engine().RunFrame();
        lowest = std::min(lowest, button.transform.localEulerAngles.z);
        highest = std::max(highest, button.transform.localEulerAngles.z);
    }
    EXPECT_EQ(highest, 30);
    EXPECT_EQ(lowest, -30);
    EXPECT_EQ(button.transform.localEulerAngles.z, 0);  // upright again, pausing
    EXPECT_LT(frames, 80);  // 0 → 30 → -30 → 30 → -30 → 0 at 3 degrees a frame: 80 frames in all
    button.SetActive(false);
    EXPECT_FALSE(wiggle.m_Play);
    EXPECT_EQ(button.transform.localScale.x, 1);
}

TEST_F(RedPacketTest, TheFloatingButtonsStayOnTheirAnchorWhenItMoves) {
    Init();
    Settle();
    engine::GameObject& anchor = engine().CreateObject("RedAnchor");
    anchor.transform.localPosition = {300, 900, 0};
    ASSERT_TRUE(manager().PlaceButtons(anchor));
    anchor.transform.localPosition = {700, 400, 0};  // the screen re-laid out for another window size
    engine().RunFrames(2);
    // The button on show follows at once; the hidden one joins the anchor when it is shown.
    for (engine::GameObject* button : {manager().views.getCash.Get(), manager().views.getAD.Get()}) {
        ASSERT_NE(button, nullptr);
        button->SetActive(true);
        EXPECT_NEAR(button->WorldPosition().x, 700, 0.01) << button->name;
        EXPECT_NEAR(button->WorldPosition().y, 400, 0.01) << button->name;
    }
}

// The dialogs are laid out as the screens below them are: at every window shape the balance
// dialog's controls are on screen and its close takes the player's tap.
TEST_F(RedPacketTest, TheDialogsControlsAreOnScreenAtEveryWindowShape) {
    Init();
    for (const engine::Vec2 size :
         {engine::Vec2{1280, 720}, engine::Vec2{1170, 2532}, engine::Vec2{768, 1024}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        engine().input().SetScreenSize(size);
        manager().views.getCash->SetActive(true);
        engine().RunFrame();
        TapLayer("GetCash");
        for (const char* control : {"HaveOpen/Close", "HaveOpen/GetCash", "HaveOpen/Record"}) {
            engine::GameObject* o = engine().Find(std::string(kLayer) + control);
            ASSERT_NE(o, nullptr) << control;
            const engine::Vec2 at = o->WorldPosition().xy();
            EXPECT_TRUE(at.x > 0 && at.x < size.x && at.y > 0 && at.y < size.y) << control;
        }
        TapLayer("HaveOpen/Close");
        EXPECT_FALSE(Shown("HaveOpen")) << "closed by its own control";
    }
}

}  // namespace
}  // namespace redpacket::testing
