// The test adverts on screen, driven as the player drives them: taps on the advert and on its
// close or skip control, the Back key, the banner strip in its rectangle as the window changes.

#include <gtest/gtest.h>

#include "ads/AdUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/AdsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Drives the advert overlay through the engine's input and reads the result from the scene objects
// below AdPlatform. Each test gets its own list of endings, which Listener fills.
class AdOverlayTest : public AdsTest {
protected:
    engine::GameObject* Node(const std::string& path) { return e().Find("AdPlatform/" + path); }
    // False both for a node that does not exist and for one hidden by itself or by a parent, so
    // tests need not tell the two apart.
    [[nodiscard]] bool Shown(const std::string& path) {
        engine::GameObject* node = Node(path);
        return node != nullptr && node->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* node = Node(path);
        auto* text = node != nullptr ? node->GetComponent<engine::Text>() : nullptr;
        // The placeholder keeps a missing text apart from an empty one, which the interstitial's
        // countdown really shows at its end.
        return text != nullptr ? text->text : "(none)";
    }
    void TapOn(const std::string& path) {
        engine::GameObject* node = Node(path);
        ASSERT_NE(node, nullptr) << path;
        ASSERT_TRUE(node->activeInHierarchy()) << path << " is not on screen";
        // The press goes to the node's centre on the screen and not to the node itself, so
        // whatever lies on top there receives it. Press and release each get a frame, as input is
        // handled frame by frame.
        const engine::Vec2 at = node->WorldPosition().xy();
        e().input().PointerDown(at);
        e().RunFrame();
        e().input().PointerUp(at);
        e().RunFrame();
    }
    // The Escape key stands for Back; like a tap, it needs a frame for the press and another for
    // the release.
    void PressBack() {
        e().input().KeyDown(engine::Key::Escape);
        e().RunFrame();
        e().input().KeyUp(engine::Key::Escape);
        e().RunFrame();
    }
    /// A listener that writes down how the show ended.
    std::shared_ptr<ads::AdShowListener> Listener() {
        auto listener = ads::AdShowListener::Create(e());
        listener->onCloseListener = [this](const std::string&) { heard.push_back("close"); };
        listener->onDissmissListener = [this](const std::string&) { heard.push_back("dismiss"); };
        return listener;
    }
    Strings heard;
};

TEST_F(AdOverlayTest, TheRewardedVideoCountsDownAndItsCloseControlEndsIt) {
    const struct {
        float watchSeconds;
        const char* countdown;
        // The reward needs 5 seconds: after 2 the countdown reads 5 - 2 = 3 and closing is a
        // dismissal, after 5.2 it is earned and closing reports a close.
        const char* heard;
    } cases[] = {{2, "Reward in 3 s", "dismiss"}, {5.2f, "Reward earned", "close"}};
    Init();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        // Both rounds share one fixture, so the first round's ending has to go before the second
        // is compared.
        heard.clear();
        LoadReward();
        ads::AdUtils::ShowAD(e(), Listener(), "WatchAD", false);
        RunSeconds(0.1f);
        ASSERT_TRUE(Shown("FullScreen"));
        EXPECT_TRUE(ads::AdPlatform::Instance(e())->CoversScreen());
        EXPECT_EQ(TextOf("FullScreen/Card/Title"), "Rewarded video");
        EXPECT_EQ(TextOf("FullScreen/Card/Placement"), "Placement reward-1");
        EXPECT_EQ(TextOf("FullScreen/Countdown"), "Reward in 5 s");
        EXPECT_FALSE(Shown("FullScreen/Close")) << "no press counts in its first moments";
        RunSeconds(0.3f);
        EXPECT_TRUE(Shown("FullScreen/Close"));  // closable from then on, without the reward
        // 0.1 and 0.3 seconds have already run, so the tap comes at watchSeconds after the
        // request.
        RunSeconds(c.watchSeconds - 0.4f);
        EXPECT_EQ(TextOf("FullScreen/Countdown"), c.countdown);
        TapOn("FullScreen/Close");
        EXPECT_FALSE(Shown("FullScreen"));
        EXPECT_EQ(heard, Strings{c.heard});
    }
}

TEST_F(AdOverlayTest, ATapOnTheAdvertIsAClickAndDoesNotReachWhatIsBeneath) {
    int beneath = 0;
    engine::GameObject& canvas = e().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& button = e().CreateObject("Play", &canvas);
    // Larger than the 1080 × 1920 screen, so every tap on the advert also lies over this button
    // and would raise the count if it got through.
    button.transform.sizeDelta = {2000, 3000};
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>().AddListener([&beneath] { ++beneath; });
    Init();
    LoadReward();
    manager().ShowRewardBasedVideoWithKey(Listener(), "OnClickOpenWatch");
    RunSeconds(0.1f);
    TapOn("FullScreen/Card");  // the second click of the double click that opened it: no click
    EXPECT_TRUE(Events("Uparpu_RewardedVideo_Click").empty());
    RunSeconds(0.3f);
    TapOn("FullScreen/Card");
    // A tap on a child of the card counts as a click on the advert too, which makes two events in
    // all.
    TapOn("FullScreen/Card/Note");
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(Events("Uparpu_RewardedVideo_Click"),
              (Strings{"position=OnClickOpenWatch", "position=OnClickOpenWatch"}));
    EXPECT_TRUE(Shown("FullScreen"));
}

TEST_F(AdOverlayTest, AnInterstitialClosesByTheBackKeyOnlyOnceItsCloseControlShows) {
    Init();
    LoadInterstitial();
    ads::AdUtils::ShowAD(e(), Listener(), "GameOver", true);
    // The control is still missing at this point, so the first Back press has to be ignored and
    // the advert stays.
    RunSeconds(0.5f);
    EXPECT_EQ(TextOf("FullScreen/Card/Title"), "Interstitial");
    EXPECT_EQ(TextOf("FullScreen/Countdown"), "Close in 2 s");
    EXPECT_FALSE(Shown("FullScreen/Close"));
    PressBack();
    EXPECT_TRUE(Shown("FullScreen"));
    // 2.1 seconds in all: the wait is over, the countdown text is emptied and the same key now
    // closes the advert.
    RunSeconds(1.6f);
    EXPECT_TRUE(Shown("FullScreen/Close"));
    EXPECT_EQ(TextOf("FullScreen/Countdown"), "");
    PressBack();
    EXPECT_FALSE(Shown("FullScreen"));
    // An interstitial has no reward to miss, so ending it by Back is reported as a close.
    EXPECT_EQ(heard, Strings{"close"});
    EXPECT_EQ(Events("Uparpu_Interstitial_Show"), Strings{"position=GameOver"});
}

TEST_F(AdOverlayTest, TheSplashOffersItsSkipControlAfterThreeSeconds) {
    Init({WithSplash()});
    RunSeconds(1);
    ASSERT_TRUE(Shown("FullScreen"));
    EXPECT_EQ(TextOf("FullScreen/Card/Title"), "Splash advert");
    EXPECT_EQ(TextOf("FullScreen/Countdown"), "Skip in 3 s");
    EXPECT_FALSE(Shown("FullScreen/Close"));
    // With the first second this makes 3.6 seconds since InitAd, enough for the three-second wait
    // and the splash's loading before it.
    RunSeconds(2.6f);
    ASSERT_TRUE(Shown("FullScreen/Close"));
    EXPECT_EQ(TextOf("FullScreen/Close/Text"), "Skip");
    TapOn("FullScreen/Close");
    EXPECT_FALSE(Shown("FullScreen"));
}

TEST_F(AdOverlayTest, TheBannerStripSitsInItsRectangleAndScalesWithTheWindow) {
    manager().showBannerAd();
    Init();
    RunSeconds(1);
    ASSERT_TRUE(Shown("Banner"));
    EXPECT_EQ(TextOf("Banner/Text"), "Test banner · banner-1");
    // Gives left, bottom, width and height in screen pixels. The node's size is in its own units,
    // so it is multiplied by the world scale; half of it taken off the centre gives the corner.
    const auto screenRect = [this] {
        engine::GameObject& banner = *Node("Banner");
        const engine::Vec2 centre = banner.WorldPosition().xy();
        const engine::Vec2 size = banner.RectSize() * banner.World().scale.x;
        return std::array<float, 4>{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    };
    // 918 × 143 pixels at x 81, on the bottom edge (y is up on the screen).
    const auto placed = screenRect();
    EXPECT_NEAR(placed[0], 81, 0.5);
    EXPECT_NEAR(placed[1], 0, 0.5);
    EXPECT_NEAR(placed[2], 918, 0.5);
    EXPECT_NEAR(placed[3], 143, 0.5);

    e().input().SetScreenSize({540, 960});  // the window is made smaller
    RunSeconds(0.1f);
    const auto scaled = screenRect();
    // Half the window gives half of everything: 81 becomes 40.5, 918 becomes 459 and 143 becomes
    // 71.5.
    EXPECT_NEAR(scaled[0], 40.5, 0.5);
    EXPECT_NEAR(scaled[1], 0, 0.5);
    EXPECT_NEAR(scaled[2], 459, 0.5);
    EXPECT_NEAR(scaled[3], 71.5, 0.5);

    e().input().SetScreenSize({400, 900});  // taller than a phone: it keeps its shape and the bottom edge
    RunSeconds(0.1f);
    const auto tall = screenRect();
    // The width is the tighter limit, 400 / 1080 = 0.37 against 900 / 1920 = 0.47, so all sizes
    // take the factor 0.37: 81 becomes 30 and 918 becomes 340.
    EXPECT_NEAR(tall[0], 30, 0.5);
    EXPECT_NEAR(tall[1], 0, 0.5);
    EXPECT_NEAR(tall[2], 340, 0.5);
    EXPECT_NEAR(tall[3], 143 * 340.f / 918, 0.5);

    // Tapped after both resizes, so the strip must also take its input where it is now drawn.
    TapOn("Banner");
    EXPECT_EQ(Events("Uparpu_Banner_Click").size(), 1u);
}

}  // namespace
