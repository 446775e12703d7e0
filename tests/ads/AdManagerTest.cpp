// The ad manager as the game's screens use it: checks and their runs, preload timers,
// shows with their counters and preloads after close, the banner, the cached record's splash
// and what InitAd makes of its records.

#include <gtest/gtest.h>

#include "ads/AdUtils.h"
#include "ads/ReenterAd.h"
#include "support/AdsFixture.h"

namespace {

using Strings = std::vector<std::string>;

class AdManagerTest : public AdsTest {};

TEST_F(AdManagerTest, BeforeInitAdNothingCanBeShownAndTheBannerIsOnlyWishedFor) {
    EXPECT_FALSE(manager().canShowRewardAd(true));
    EXPECT_FALSE(manager().canShowInterstitialAd());
    EXPECT_FALSE(manager().IsInitialized());
    manager().showBannerAd();
    EXPECT_TRUE(manager().needShowBanner);
    bool failed = false;
    // With no advert to show, ShowAD runs the fallback at once; the direct call below has no
    // fallback.
    ads::AdUtils::ShowAD(e(), nullptr, "WatchAD", false, [&failed] { failed = true; });
    EXPECT_TRUE(failed);
    manager().ShowRewardBasedVideoWithKey(nullptr, "WatchAD");
    RunSeconds(1);
    // The checks made before InitAd leave no event behind, and the refused shows leave the counter
    // at zero.
    EXPECT_EQ(Events("CanShowReward"), Strings{});
    EXPECT_EQ(prefs().GetInt("RewardShowCount"), 0);
    EXPECT_EQ(CountLines("advertising is not initialised", engine::LogLevel::Error), 1);
    EXPECT_FALSE(network().Views().banner.has_value());
}

TEST_F(AdManagerTest, RewardChecksReportRunsOfEqualAnswers) {
    // With no fill the start-up preload fails, so the first two checks find nothing ready.
    SetFill(0);
    Init();
    RunSeconds(1);
    const auto check = [this] { return manager().canShowRewardAd(true); };
    EXPECT_FALSE(check());
    EXPECT_FALSE(check());
    SetFill(100);
    LoadReward();
    EXPECT_TRUE(check());
    EXPECT_TRUE(check());
    EXPECT_TRUE(manager().isRewardReady());  // the same check, not reported
    manager().ShowRewardBasedVideoWithKey(nullptr, "WatchAD");
    // Long enough for the video to be closable, which the assertion on Close relies on.
    RunSeconds(0.4f);
    ASSERT_TRUE(network().Close());
    RunSeconds(0.2f);
    // Showing the video used it up, and preloading after close is not switched on here, so the
    // answer turns back to false.
    EXPECT_FALSE(check());
    // numCount is the length of the current run of equal answers and starts again at 1 when the
    // answer changes. Had isRewardReady been reported too, the true run would have reached 3.
    EXPECT_EQ(Events("CanShowReward"),
              (Strings{"canShow=False numCount=1", "canShow=False numCount=2", "canShow=True numCount=1",
                       "canShow=True numCount=2", "canShow=False numCount=1"}));
    EXPECT_FALSE(manager().canShowInterstitialAd());  // its own run, always reported
    EXPECT_EQ(Events("CanShowInterstitial"), Strings{"canShow=False numCount=1"});
}

TEST_F(AdManagerTest, PreloadTimersPreloadAtStartAndThenEveryInterval) {
    const struct {
        int interval;
        // An interval of 0 still preloads once at the start but never repeats.
        int loadsIn10Seconds;
    } cases[] = {{0, 1}, {4, 3}};  // 4: at 0, 4 and 8 s
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        // The exact counts below need each case to begin with a new network whose request count is
        // zero.
        Restart();
        SetFill(0);  // every load fails at once, so each preload loads again
        settings.adLoadInterval = c.interval;
        Init();
        RunSeconds(10);
        EXPECT_EQ(network().LoadRequests(kReward), c.loadsIn10Seconds);
        EXPECT_EQ(network().LoadRequests(kInterstitial), c.loadsIn10Seconds);
    }
}

TEST_F(AdManagerTest, APreloadAfterCloseFollowsTheCallersCallback) {
    settings.preloadAdAfterClose = true;
    Init();
    const struct {
        float watchSeconds;
        const char* heard;
    } cases[] = {{6, "close"}, {1, "dismiss"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        LoadReward();
        // Read after LoadReward, so the test's own load is already part of the baseline.
        const int loadsBefore = network().LoadRequests(kReward);
        std::vector<std::pair<std::string, int>> heard;  // what the caller heard, and the loads by then
        auto listener = ads::AdShowListener::Create(e());
        listener->onCloseListener = [&](const std::string&) {
            // Storing the load count at the moment of the callback is what proves the order: a
            // preload begun earlier would make it loadsBefore + 1.
            heard.emplace_back("close", network().LoadRequests(kReward));
        };
        listener->onDissmissListener = [&](const std::string&) {
            heard.emplace_back("dismiss", network().LoadRequests(kReward));
        };
        manager().ShowRewardBasedVideoWithKey(listener, "WatchAD");
        RunSeconds(c.watchSeconds);
        ASSERT_TRUE(network().Close());
        RunSeconds(0.1f);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], (std::pair<std::string, int>{c.heard, loadsBefore}));
        EXPECT_EQ(network().LoadRequests(kReward), loadsBefore + 1);  // then the preload, ready or not
        // Leaves the preload time to come to an end before the next round takes its baseline.
        RunSeconds(0.6f);
    }
    EXPECT_EQ(CountLines("doPreloadReward isIgnoreReady"), 2 + 2);  // two by the test, two after close
}

// The panel that asked is closed while its advert plays: its own callbacks are dropped, the next
// advert's preload is not.
TEST_F(AdManagerTest, APreloadAfterCloseOutlivesTheListenersOwner) {
    settings.preloadAdAfterClose = true;
    Init();
    for (const bool interstitial : {false, true}) {
        SCOPED_TRACE(interstitial ? "interstitial" : "rewarded video");
        interstitial ? LoadInterstitial() : LoadReward();
        const char* placement = interstitial ? kInterstitial : kReward;
        const int loadsBefore = network().LoadRequests(placement);
        engine::GameObject& panel = e().CreateObject("Panel");
        int heard = 0;
        // The second argument ties the listener to the panel; once the panel is destroyed, the
        // callbacks set on it are no longer called.
        auto listener = ads::AdShowListener::Create(e(), &panel);
        listener->onCloseListener = [&heard](const std::string&) { ++heard; };
        interstitial ? manager().ShowInterstitialWithKey(listener, "GameOver")
                     : manager().ShowRewardBasedVideoWithKey(listener, "WatchAD");
        // Destroyed only after the show was requested, so the request itself still had a living
        // owner.
        e().Destroy(&panel);
        // Past the 5 seconds of the reward and past the wait before an interstitial can be closed,
        // so one duration serves both formats.
        RunSeconds(6);
        ASSERT_TRUE(network().Close());
        RunSeconds(0.1f);
        EXPECT_EQ(heard, 0) << "the closed panel hears nothing";
        // The preload hangs on the advert's end and not on the caller's listener, so it has to
        // happen although nobody heard the close.
        EXPECT_EQ(network().LoadRequests(placement), loadsBefore + 1) << "the next one is preloaded";
        RunSeconds(0.6f);
    }
}

TEST_F(AdManagerTest, ShowAdFallsBackOnceForVideosAndDoesNothingForInterstitials) {
    SetFill(0);
    Init();
    RunSeconds(1);
    int fallbacks = 0;
    // The video has no fill, so its fallback runs exactly once; the same call for an interstitial
    // leaves the count at 1.
    ads::AdUtils::ShowAD(
        e(), nullptr, "WatchAD", false, [&fallbacks] { ++fallbacks; }, "pos2");
    EXPECT_EQ(fallbacks, 1);
    ads::AdUtils::ShowAD(e(), nullptr, "GameOver", true, [&fallbacks] { ++fallbacks; });
    EXPECT_EQ(fallbacks, 1);
    RunSeconds(1);
    // A show that fails its readiness check is never requested: neither the counters nor the
    // request events move.
    EXPECT_EQ(prefs().GetInt("RewardShowCount"), 0);
    EXPECT_EQ(prefs().GetInt("InterstitialShowCount"), 0);
    EXPECT_EQ(Events("RewardVideo_ReqeustShow"), Strings{});
    EXPECT_EQ(Events("Interstitial_RequestShow"), Strings{});
    // This one report comes from the check ShowAD makes itself, as the test never asks for the
    // interstitial directly.
    EXPECT_EQ(Events("CanShowInterstitial"), Strings{"canShow=False numCount=1"});

    SetFill(100);
    LoadReward();
    ads::AdUtils::ShowAD(e(), nullptr, "WatchAD", false, [&fallbacks] { ++fallbacks; });
    RunSeconds(0.2f);
    EXPECT_TRUE(network().Views().fullScreen.has_value());
    EXPECT_EQ(fallbacks, 1) << "a video that shows is no fallback";
}

TEST_F(AdManagerTest, AShowRequestIsCountedEvenWhenThePlayFails) {
    Init();
    LoadReward();
    LoadInterstitial();
    // The faults are set after both loads succeeded, so the readiness checks pass and the failure
    // comes only when the advert should play.
    network().InjectFault(kReward, platform_admediation::Fault::ShowFails);
    network().InjectFault(kInterstitial, platform_admediation::Fault::ShowFails);
    Strings errors;
    auto listener = ads::AdShowListener::Create(e());
    listener->onErrorListener = [&errors](const std::string& id, const std::string& message) {
        errors.push_back(id + ": " + message);
    };
    ads::AdUtils::ShowAD(e(), listener, "WatchAD", false);
    ads::AdUtils::ShowAD(e(), nullptr, "GameOver", true);
    RunSeconds(0.2f);
    EXPECT_EQ(errors, Strings{"reward-1: Show failed (test fault)"});
    // The counters and request events belong to the request, so a failed play does not take them
    // back.
    EXPECT_EQ(prefs().GetInt("RewardShowCount"), 1);
    EXPECT_EQ(prefs().GetInt("InterstitialShowCount"), 1);
    // One event without parameters, as opposed to Strings{}, which means no event at all.
    EXPECT_EQ(Events("RewardVideo_ReqeustShow"), Strings{""});
    EXPECT_EQ(Events("Interstitial_RequestShow"), Strings{""});
    EXPECT_FALSE(network().Views().fullScreen.has_value());
}

TEST_F(AdManagerTest, ABannerAskedForBeforeInitAdIsShownOnceByIt) {
    manager().showBannerAd();
    Init();
    RunSeconds(1);
    const auto banner = network().Views().banner;
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->placementId, kBanner);
    // In pixels of a 1080 × 1920 screen with y counted from the top: 81 + 918 + 81 = 1080 centres
    // the strip, and 1777 + 143 = 1920 puts it on the bottom edge.
    EXPECT_EQ(banner->rect, (platform_admediation::PixelRect{81, 1777, 918, 143}));
    EXPECT_EQ(Events("Uparpu_Banner_Show").size(), 1u);
    // Hiding withdraws the wish as well as the view, so needShowBanner goes back to false.
    manager().hideBanner();
    EXPECT_FALSE(manager().needShowBanner);
    EXPECT_FALSE(network().Views().banner.has_value());
}

TEST_F(AdManagerTest, TheCachedRecordShowsASplashBeforeTheConfigurationIsKnown) {
    const struct {
        const char* name;
        std::optional<std::string> stored;
        bool splash;
    } cases[] = {
        {"none", std::nullopt, false},
        {"empty", "", false},
        {"unreadable", "{not json", false},
        {"not a record", "[1, 2]", false},
        {"splash off", Uparpu().ToJson().dump(), false},
        {"splash on", WithSplash().ToJson().dump(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // A case without a stored text leaves the key unwritten.
        if (c.stored) {
            prefs().SetString("ADManagerConfig", *c.stored);
        }
        ads::UparpuAdAdapter::afterSceneLoad(e());
        // InitAd does not run in this test, so a splash can come only from the cached record.
        manager().PreProcess();
        RunSeconds(1);
        EXPECT_EQ(network().Views().fullScreen.has_value(), c.splash);
        // A readable record is kept even when it asks for no splash; the other texts leave
        // firstAdConfig unset.
        EXPECT_EQ(manager().firstAdConfig.has_value(), c.splash || std::string(c.name) == "splash off");
        // The cached splash does not set this flag; the tests below see it set once InitAd has
        // run.
        EXPECT_FALSE(manager().isFirstShowSplash);
        // Only a text that is present but is no record is worth a warning: broken JSON, or valid
        // JSON that is an array. A missing or blank entry passes silently.
        EXPECT_EQ(CountLines("解析本地广告配置出错", engine::LogLevel::Warning),
                  std::string(c.name) == "unreadable" || std::string(c.name) == "not a record" ? 1 : 0);
    }
}

TEST_F(AdManagerTest, TheCachedSplashAndTheConfiguredOneMakeOneSplashAtStart) {
    for (const float configurationAfter : {2.f, 20.f}) {  // while the first shows, or long after
        SCOPED_TRACE(configurationAfter);
        Restart();
        prefs().SetString("ADManagerConfig", WithSplash().ToJson().dump());
        ads::UparpuAdAdapter::afterSceneLoad(e());
        manager().PreProcess();
        RunSeconds(1);
        ASSERT_TRUE(network().Views().fullScreen.has_value());
        // One second has already run, so InitAd comes 2 or 20 seconds after the cached splash was
        // asked for.
        RunSeconds(configurationAfter - 1);
        Init({WithSplash()});  // asks for a splash again
        EXPECT_TRUE(manager().isFirstShowSplash);
        RunSeconds(10);
        // A single load for two requests: the configured splash is dropped both while the cached
        // one is up and long after it has gone.
        EXPECT_EQ(network().LoadRequests(kSplash), 1);
        EXPECT_FALSE(network().Views().fullScreen.has_value());
    }
}

TEST_F(AdManagerTest, ReturningFromTheBackgroundShowsTheSplashAgainAndAFocusSwitchDoesNot) {
    Init({WithSplash()});  // the configured splash
    // Long enough for the splash to load, show and close by itself.
    RunSeconds(6);
    EXPECT_EQ(network().LoadRequests(kSplash), 1);
    EXPECT_NE(ads::ReenterAd::Instance(e())->stateListener, nullptr);
    RunSeconds(10);  // quiet for more than 10 s since the splash closed

    // Another window taking the focus and giving it back is no return: five of them, no splash.
    for (int i = 0; i < 5; ++i) {
        e().NotifyFocus(false);
        e().NotifyFocus(true);
        // Longer than the 10 quiet seconds a new splash needs, so the missing splash cannot be put
        // down to the waiting time; only the kind of event explains it.
        RunSeconds(12);
    }
    EXPECT_EQ(CountLines("SplashApplicationStateListener onForeground"), 0);
    EXPECT_FALSE(network().Views().fullScreen.has_value());
    EXPECT_EQ(network().LoadRequests(kSplash), 1);

    e().NotifyPause(true);   // minimised
    e().NotifyPause(false);  // and restored
    RunSeconds(1);
    EXPECT_EQ(CountLines("SplashApplicationStateListener onForeground"), 1);
    ASSERT_TRUE(network().Views().fullScreen.has_value());
    EXPECT_EQ(network().Views().fullScreen->format, platform_admediation::AdFormat::Splash);
    // The configured splash was the first load, the return from the background makes the second.
    EXPECT_EQ(network().LoadRequests(kSplash), 2);
}

// A splash already asked for in this run (by a return to the foreground before the configuration
// came) is the run's first: InitAd asks for none of its own.
TEST_F(AdManagerTest, InitAdShowsNoSplashWhenOneWasAskedForBefore) {
    for (const bool askedBefore : {false, true}) {
        SCOPED_TRACE(askedBefore);
        Restart();
        if (askedBefore) {
            manager().showSplash();  // no network yet: only remembered
        }
        Init({WithSplash()});
        RunSeconds(1);
        // The early request is not made up for once the network exists, yet it counts as the first
        // one, so no splash is loaded at all in that case.
        EXPECT_EQ(network().LoadRequests(kSplash), askedBefore ? 0 : 1);
        EXPECT_TRUE(manager().isFirstShowSplash);
    }
}

TEST_F(AdManagerTest, InitAdWithoutRecordsLeavesAdvertisingOff) {
    // A marker text: an empty configuration must not overwrite the record cached for the next
    // start.
    prefs().SetString("ADManagerConfig", "kept");
    Init({});
    RunSeconds(1);
    EXPECT_FALSE(manager().IsInitialized());
    EXPECT_FALSE(manager().canShowRewardAd(true));
    EXPECT_FALSE(manager().canShowInterstitialAd());
    EXPECT_EQ(CountLines("names no advertising network", engine::LogLevel::Error), 1);
    EXPECT_EQ(prefs().GetString("ADManagerConfig"), "kept");
}

TEST_F(AdManagerTest, ARecordWithoutAnAdapterIsLoggedAndLeftOut) {
    config::AdConfig other = Uparpu();
    // No adapter answers to this id, while the rest of the record equals the working one, so the
    // id alone decides.
    other.adID = "other";
    Init({Uparpu(), other});
    auto* composite = dynamic_cast<ads::CompositeAdAdapter*>(manager().adAdapterInstance.get());
    ASSERT_NE(composite, nullptr);
    // The unknown record adds no empty slot to the composite, and the record beside it still
    // starts normally.
    EXPECT_EQ(composite->size(), 1u);
    EXPECT_EQ(composite->GetAdAdapter("other"), nullptr);
    EXPECT_EQ(CountLines("AdAdapter is Null![adID=other]", engine::LogLevel::Error), 1);
    EXPECT_EQ(CountLines("Initialize Ad:uparpu"), 1);
    EXPECT_EQ(prefs().GetString("ADManagerConfig"), Uparpu().ToJson().dump());  // the first record, cached

    Restart();
    // With the unknown record alone the composite has nobody to ask, and the checks must cope with
    // that.
    Init({other});  // no working network: every check answers false
    RunSeconds(1);
    EXPECT_FALSE(manager().canShowRewardAd(true));
    EXPECT_FALSE(manager().canShowInterstitialAd());
}

}  // namespace
