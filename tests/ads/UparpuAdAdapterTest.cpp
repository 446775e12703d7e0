// The network adapter over the local ad network: ready checks, busy flags and their time-out,
// batched load-error reports, the banner's rectangle, the native card, and the notices that
// come on the network's thread and reach listeners on the main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/ui/Canvas.h"
#include "support/AdsFixture.h"

namespace {

using Strings = std::vector<std::string>;
using platform_admediation::Fault;
using platform_admediation::PixelRect;

class UparpuAdAdapterTest : public AdsTest {};

TEST_F(UparpuAdAdapterTest, AReadyVideoIsLoadedAgainOnlyWhenReadinessIsIgnoredAndTheKindIsNotBusy) {
    config::AdConfig record = Uparpu();
    record.loadTimeout = 10;
    Init({record});  // its first preload loads a video
    RunSeconds(1);
    ASSERT_TRUE(network().rewardedVideo().IsReady(kReward));
    manager().doPreloadReward(false);
    EXPECT_EQ(CountLines("uparpu reward ad is ready, skip load!"), 1);
    manager().doPreloadReward(true);  // a loaded video keeps its kind busy until it is shown
    EXPECT_EQ(CountLines("uparpu reward ad is ready, but isIgnoreReady!"), 1);
    EXPECT_EQ(CountLines("uparpu reward ad is busy, skip load!"), 1);
    EXPECT_EQ(network().LoadRequests(kReward), 1);
    RunSeconds(10);
    manager().doPreloadReward(true);  // the time-out frees it
    EXPECT_EQ(network().LoadRequests(kReward), 2);
}

TEST_F(UparpuAdAdapterTest, AStuckLoadIsClearedByTheTimeOutAndReported) {
    const struct {
        int loadTimeout;
        int loadsAfter11Seconds;
    } cases[] = {{10, 2}, {0, 1}};  // 0: no time-out, the kind stays busy
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadTimeout);
        Restart();
        config::AdConfig record = Uparpu();
        record.loadTimeout = c.loadTimeout;
        network().InjectFault(kReward, Fault::LoadStuck);
        Init({record});  // its first preload gets stuck
        EXPECT_TRUE(Adapter()._rewardCallback->isBusy());
        RunSeconds(9);
        manager().doPreloadReward(false);  // not yet timed out
        EXPECT_EQ(network().LoadRequests(kReward), 1);
        EXPECT_EQ(CountLines("uparpu reward ad is busy, skip load!"), 1);
        RunSeconds(2);
        manager().doPreloadReward(false);
        EXPECT_EQ(network().LoadRequests(kReward), c.loadsAfter11Seconds);
        EXPECT_EQ(Events("RewardBusyTimeout").size(), c.loadTimeout > 0 ? 1u : 0u);
        EXPECT_TRUE(Adapter()._rewardCallback->isBusy());  // stuck still, or loading anew
    }
}

TEST_F(UparpuAdAdapterTest, TheBusyTimeOutIsDueAtExactlyItsSeconds) {
    config::AdConfig record = Uparpu();
    record.loadTimeout = 10;
    network().InjectFault(kReward, Fault::LoadStuck);
    Init({record});
    const auto& callback = *Adapter()._rewardCallback;
    ASSERT_TRUE(callback.isBusy());
    auto& clock = dynamic_cast<engine::ManualClock&>(e().clock());
    clock.AdvanceWall(9'999);
    EXPECT_FALSE(callback.isBusyTimeOut(10));
    clock.AdvanceWall(1);
    EXPECT_TRUE(callback.isBusyTimeOut(10)) << "ten seconds to the millisecond";
    manager().doPreloadReward(false);
    EXPECT_EQ(Events("RewardBusyTimeout").size(), 1u);
    EXPECT_EQ(network().LoadRequests(kReward), 2);
}

TEST_F(UparpuAdAdapterTest, LoadErrorsAreReportedInBatchesAtMostOncePerInterval) {
    config::AdConfig record = Uparpu();
    record.enableErrorReport = true;
    record.reportInterval = 60;
    network().InjectFault(kReward, Fault::LoadFails, 4);
    Init({record});  // the first failure
    RunSeconds(0.6f);
    const auto preload = [this] {
        manager().doPreloadReward(false);
        RunSeconds(0.6f);
    };
    const std::string key = std::string(kReward) + "Load failed (test fault)";
    preload();  // nothing was ever sent: reports the first failure at once, then fails again
    EXPECT_EQ(Events("RewardError"), Strings{key + "=1"});
    preload();
    preload();  // three failures since the report
    clock().AdvanceWall(57'000);
    preload();  // loads a video now
    preload();
    EXPECT_EQ(Events("RewardError").size(), 1u);  // not yet 60 s since the report
    clock().AdvanceWall(3'000);
    manager().doPreloadReward(false);
    EXPECT_EQ(Events("RewardError"), (Strings{key + "=1", key + "=3"}));
    EXPECT_EQ(Events("InterstitialError"), Strings{});
    manager().doPreloadReward(false);
    EXPECT_EQ(Events("RewardError").size(), 2u);  // nothing new to report
}

TEST_F(UparpuAdAdapterTest, ARewardedVideoClosedWithoutTheFlagAfterTheRewardNoticeStillRewards) {
    Init();
    LoadReward();
    Strings heard;
    auto listener = ads::AdShowListener::Create(e());
    listener->onCloseListener = [&heard](const std::string& id) { heard.push_back("close " + id); };
    listener->onDissmissListener = [&heard](const std::string& id) { heard.push_back("dismiss " + id); };
    manager().ShowRewardBasedVideoWithKey(listener, "WatchAD");
    // The notices as a network may send them: the reward, then a close that says "not rewarded".
    std::shared_ptr<ads::UparpuRewardCallback> receiver = Adapter()._rewardCallback;
    std::thread networkThread([receiver] {
        receiver->onReward(kReward);
        receiver->onRewardedVideoAdPlayClosed(kReward, false);
    });
    networkThread.join();
    RunSeconds(0.1f);
    EXPECT_EQ(heard, Strings{"close reward-1"});
    EXPECT_FALSE(Adapter()._rewardCallback->isBusy());
}

TEST_F(UparpuAdAdapterTest, TheBannerFillsMostOfTheGamesWidthOnTheBottomEdge) {
    const struct {
        engine::Vec2 screen;
        PixelRect rect;
    } cases[] = {
        {{1080, 1920}, {81, 1777, 918, 143}},
        {{720, 1280}, {54, 1185, 612, 95}},
        {{1440, 2560}, {108, 2369, 1224, 191}},
        {{400, 900}, {30, 847, 340, 53}},  // taller than a phone: on the bottom edge all the same
        {{600, 1600}, {45, 1521, 510, 79}},
        {{1280, 720}, {468, 667, 344, 53}},  // landscape: in the game's strip
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.x);
        Restart();
        e().input().SetScreenSize(c.screen);
        Init();
        manager().showBannerAd();  // before the banner has loaded: shown by the loaded notice
        EXPECT_FALSE(network().Views().banner.has_value());
        RunSeconds(1);
        ASSERT_TRUE(network().Views().banner.has_value());
        EXPECT_EQ(network().Views().banner->rect, c.rect);
    }
    // Later shows carry no rectangle: the banner stays where it was first placed.
    manager().hideBanner();
    e().input().SetScreenSize({1080, 1920});
    manager().showBannerAd();
    ASSERT_TRUE(network().Views().banner.has_value());
    EXPECT_EQ(network().Views().banner->rect, (PixelRect{468, 667, 344, 53}));
    EXPECT_FALSE(Adapter().firstShowBanner);
}

TEST_F(UparpuAdAdapterTest, TheNativeCardCoversItsInterfaceRectangle) {
    Init();
    RunSeconds(1);  // the native advert loads at initialisation
    engine::GameObject& canvas = e().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {540, 960};  // scale factor 2 on the 1080 × 1920 screen
    e().RunFrame();
    engine::GameObject& slot = e().CreateObject("Slot", &canvas);
    slot.transform.localPosition = {-120, 300, 0};  // left of centre, upper half
    slot.transform.sizeDelta = {200, 100};
    manager().showNative(slot, 10, 0, "GameOver");
    const auto card = network().Views().native;
    ASSERT_TRUE(card.has_value());
    // Centre at (540 - 240, 960 + 600) in screen pixels, 400 × 200 pixels, inset 10 at the top left.
    EXPECT_EQ(card->rect, (PixelRect{100 + 10, 260 + 10, 400 - 10, 200 - 10}));
    EXPECT_EQ(card->position, "GameOver");
    manager().hideNative();
    EXPECT_FALSE(network().Views().native.has_value());
    EXPECT_EQ(CountLines("原生的播放位置可能有误", engine::LogLevel::Error), 0);
}

TEST_F(UparpuAdAdapterTest, NoticesComeOnTheNetworksThreadAndListenersHearThemOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> noticesOffMain{0};
    e().log().AddListener([&](engine::LogLevel, const std::string& line) {
        if (line.rfind("UparpuRewardCallback", 0) == 0 && std::this_thread::get_id() != mainThread) {
            ++noticesOffMain;
        }
    });
    Init();
    int heardOffMain = 0;
    Strings heard;
    for (int round = 0; round < 20; ++round) {
        LoadReward();
        auto listener = ads::AdShowListener::Create(e());
        listener->onAdShowListener = [&](const std::string& id) {
            heard.push_back("show " + id);
            heardOffMain += std::this_thread::get_id() != mainThread ? 1 : 0;
        };
        listener->onCloseListener = [&](const std::string& id) {
            heard.push_back("close " + id);
            heardOffMain += std::this_thread::get_id() != mainThread ? 1 : 0;
        };
        manager().ShowRewardBasedVideoWithKey(listener, "WatchAD");
        RunSeconds(5.2f);
        ASSERT_TRUE(network().Close());
        RunSeconds(0.1f);
    }
    EXPECT_EQ(heard.size(), 40u);
    EXPECT_EQ(heardOffMain, 0);
    EXPECT_GE(noticesOffMain, 20 * 3);  // start, reward, close of every round
    EXPECT_EQ(Events("Uparpu_RewardedVideo_Show").size(), 20u);
    EXPECT_EQ(Events("Uparpu_RewardedVideo_Show").front(), "position=WatchAD");
}

TEST_F(UparpuAdAdapterTest, ANoticeForAListenerWhoseOwnerIsGoneIsDropped) {
    Init();
    LoadReward();
    engine::GameObject& panel = e().CreateObject("Panel");
    int heard = 0;
    auto listener = ads::AdShowListener::Create(e(), &panel);
    listener->onAdShowListener = [&heard, &panel](const std::string&) {
        heard += panel.activeSelf() ? 1 : 0;
    };
    listener->onDissmissListener = [&heard, &panel](const std::string&) {
        heard += panel.activeSelf() ? 1 : 0;
    };
    manager().ShowRewardBasedVideoWithKey(listener, "WatchAD");
    RunSeconds(0.2f);
    EXPECT_EQ(heard, 1);
    e().Destroy(&panel);  // the panel closes while the video plays
    RunSeconds(0.2f);
    ASSERT_TRUE(network().Close());
    RunSeconds(0.2f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(CountLines("AdShowListener onDissmiss dropped"), 1);

    Restart();  // the whole context ends while notices are under way: nothing is left to reach
    Init();
    LoadReward();
    manager().ShowRewardBasedVideoWithKey(ads::AdShowListener::Create(e()), "WatchAD");
    network().Close();
}

}  // namespace
