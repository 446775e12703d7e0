// The local ad network: loads with latency and fill, faults on demand, the full-screen
// adverts' countdowns and controls, the banner, and notices on the network's own thread.

#include "platform/admediation/AdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

using platform_admediation::AdError;
using platform_admediation::AdFormat;
using platform_admediation::AdNetwork;
using platform_admediation::Fault;
using platform_admediation::PixelRect;

// Writes down every notice as a short line; checks that it came on the network's thread.
class Recorder final : public platform_admediation::RewardedVideoListener,
                       public platform_admediation::InterstitialListener,
                       public platform_admediation::BannerListener,
                       public platform_admediation::SplashListener,
                       public platform_admediation::InitListener {
public:
    explicit Recorder(const AdNetwork& network) : network_(network) {}

    // Hands over the lines and empties the list, so each call returns just what came since the
    // last one and tests can compare whole lists.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    // Takes the lock as well, because the count is written on the network's thread.
    int offThread() {
        std::lock_guard lock(mutex_);
        return offThread_;
    }

    // Loads of different formats give the same words, so the tests tell them apart by id, such as
    // r1 for a rewarded video and i1 for an interstitial.
    void onRewardedVideoAdLoaded(const std::string& id) override { Note("loaded " + id); }
    void onRewardedVideoAdFailed(const std::string& id, const AdError& e) override {
        Note("failed " + id + " " + e.code);
    }
    void onRewardedVideoAdPlayStart(const std::string& id) override { Note("start " + id); }
    void onRewardedVideoAdPlayEnd(const std::string& id) override { Note("end " + id); }
    void onRewardedVideoAdPlayFailed(const std::string& id, const AdError& e) override {
        Note("play failed " + id + " " + e.code);
    }
    void onReward(const std::string& id) override { Note("reward " + id); }
    void onRewardedVideoAdPlayClosed(const std::string& id, bool rewarded) override {
        // The flag from the network is written out, so a test sees whether closing counted as
        // earned apart from the reward notice itself.
        Note("closed " + id + (rewarded ? " rewarded" : " unrewarded"));
    }
    void onRewardedVideoAdPlayClicked(const std::string& id) override { Note("clicked " + id); }

    void onInterstitialAdLoaded(const std::string& id) override { Note("loaded " + id); }
    void onInterstitialAdLoadFail(const std::string& id, const AdError& e) override {
        Note("failed " + id + " " + e.code);
    }
    void onInterstitialAdShow(const std::string& id) override { Note("show " + id); }
    void onInterstitialAdFailedToShow(const std::string& id) override { Note("show failed " + id); }
    void onInterstitialAdClose(const std::string& id) override { Note("closed " + id); }
    void onInterstitialAdClick(const std::string& id) override { Note("clicked " + id); }
    void onInterstitialAdVideoStart(const std::string& id) override { Note("video start " + id); }
    void onInterstitialAdVideoEnd(const std::string& id) override { Note("video end " + id); }

    void onBannerLoaded(const std::string& id) override { Note("loaded " + id); }
    void onBannerFailed(const std::string& id, const AdError& e) override {
        Note("failed " + id + " " + e.code);
    }
    void onBannerShow(const std::string& id) override { Note("impression " + id); }
    void onBannerClicked(const std::string& id) override { Note("clicked " + id); }

    void onSplashAdShow(const std::string& id) override { Note("splash " + id); }
    void onSplashAdFailed(const std::string& id, const AdError& e) override {
        Note("splash failed " + id + " " + e.code);
    }
    void onSplashAdDismiss(const std::string& id) override { Note("splash closed " + id); }

    void onSuccess() override { Note("init ok"); }
    void onFail(const std::string& message) override { Note("init failed: " + message); }

private:
    // Runs on the thread that delivers the notice while the test reads from its own, hence the
    // lock around both the list and the counter.
    void Note(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        // Wrong threads are counted here and judged once, when the fixture is torn down.
        offThread_ += network_.OnNetworkThread() ? 0 : 1;
    }

    const AdNetwork& network_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    int offThread_ = 0;
};

using Lines = std::vector<std::string>;

class AdNetworkTest : public ::testing::Test {
protected:
    // One recorder hears three formats, so the order of notices across formats can be compared
    // too. Splash and init take their listener with the call instead.
    AdNetworkTest() {
        network.rewardedVideo().SetListener(recorder);
        network.interstitial().SetListener(recorder);
        network.banner().SetListener(recorder);
    }
    // Placed in the destructor, the thread check applies to every test of this fixture without
    // being repeated.
    ~AdNetworkTest() override { EXPECT_EQ(recorder->offThread(), 0) << "a notice came on another thread"; }

    /// Moves the clock to the time, tick by tick as frames would, and returns what was heard.
    Lines RunTo(std::int64_t millis) {
        EXPECT_GE(millis, now_) << "the clock only moves on";
        // Steps of 33 ms are taken while more than that remains, and the last tick lands exactly
        // on the target. From 0 to 500 the clock goes 33, 66 and so on to 495, then 500, so tests
        // can check a single millisecond such as 499 against 500.
        while (now_ + 33 < millis) {
            now_ += 33;
            EXPECT_TRUE(network.Tick(now_));
        }
        now_ = millis;
        // Tick returns true while the network runs; after Shutdown it returns false, so this
        // helper is not for use then.
        EXPECT_TRUE(network.Tick(now_));
        return recorder->Take();
    }
    /// Moves the clock in one tick (a long pause).
    Lines JumpTo(std::int64_t millis) {
        now_ = millis;
        EXPECT_TRUE(network.Tick(now_));
        return recorder->Take();
    }
    /// A rewarded video loaded at the current time.
    void LoadReward(const std::string& id) {
        // Waits out the default latency of 0.5 s. The whole list is compared, so no other notice
        // may be pending when this is called.
        network.rewardedVideo().Load(id);
        ASSERT_EQ(RunTo(now_ + 500), Lines{"loaded " + id});
    }

    // Declared before the recorder, which is built with a reference to it; members are initialised
    // in this order.
    AdNetwork network;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>(network);
    std::int64_t now_ = 0;
};

TEST_F(AdNetworkTest, ALoadIsAnsweredAfterTheLatencyAndLeavesTheAdvertReady) {
    network.rewardedVideo().Load("r1");
    EXPECT_EQ(RunTo(499), Lines{});
    EXPECT_FALSE(network.rewardedVideo().IsReady("r1"));
    EXPECT_EQ(RunTo(500), Lines{"loaded r1"});  // heard when the tick returns
    EXPECT_TRUE(network.rewardedVideo().IsReady("r1"));
    EXPECT_FALSE(network.interstitial().IsReady("r1"));  // formats keep their own adverts
    EXPECT_EQ(network.LoadRequests("r1"), 1);
}

TEST_F(AdNetworkTest, FillDecidesHowManyLoadsFillTheSameWayForTheSameSeed) {
    // Uses a network of its own for each run, so that the seed alone decides the outcome. The
    // result is one character per load, + for filled and - for not.
    const auto fills = [](int percent, std::uint64_t seed) {
        AdNetwork local;
        platform_admediation::NetworkSettings settings;
        settings.fillPercent = percent;
        // With no latency a load is answered by the very next tick, so each pass of the loop is
        // one load and one answer.
        settings.latencySeconds = 0;
        settings.seed = seed;
        EXPECT_EQ(local.Configure(settings), std::nullopt);
        auto heard = std::make_shared<Recorder>(local);
        local.interstitial().SetListener(heard);
        std::string pattern;
        for (int i = 0; i < 40; ++i) {
            local.interstitial().Load("i");
            local.Tick(i);
            pattern += heard->Take() == Lines{"loaded i"} ? '+' : '-';
        }
        return pattern;
    };
    EXPECT_EQ(fills(100, 1), std::string(40, '+'));
    EXPECT_EQ(fills(0, 1), std::string(40, '-'));
    // For a share between the extremes the test asks for repeatability and for both outcomes to
    // occur, not for an exact count of 20.
    const std::string half = fills(50, 7);
    EXPECT_EQ(half, fills(50, 7));
    EXPECT_NE(half.find('+'), std::string::npos);
    EXPECT_NE(half.find('-'), std::string::npos);
}

TEST_F(AdNetworkTest, NoFillAndInjectedFaultsFailOrLeaveALoadUnanswered) {
    platform_admediation::NetworkSettings settings;
    settings.fillPercent = 0;
    ASSERT_EQ(network.Configure(settings), std::nullopt);
    network.rewardedVideo().Load("r1");
    // The code tells the causes apart: 4001 when there is no fill, 2001 below for an injected load
    // fault.
    EXPECT_EQ(RunTo(500), Lines{"failed r1 4001"});

    settings.fillPercent = 100;
    ASSERT_EQ(network.Configure(settings), std::nullopt);
    // The last argument is how many loads the fault hits, so the third load succeeds.
    network.InjectFault("r1", Fault::LoadFails, 2);
    network.rewardedVideo().Load("r1");
    EXPECT_EQ(RunTo(1000), Lines{"failed r1 2001"});
    network.rewardedVideo().Load("r1");
    EXPECT_EQ(RunTo(1500), Lines{"failed r1 2001"});
    network.rewardedVideo().Load("r1");
    EXPECT_EQ(RunTo(2000), Lines{"loaded r1"});  // two faults were asked for

    // Without a count the fault hits one load, which is why the second load of i1 is answered.
    network.InjectFault("i1", Fault::LoadStuck);
    network.interstitial().Load("i1");
    // Jumps in one tick, since stepping through an hour at 33 ms would take over 100,000 ticks.
    EXPECT_EQ(JumpTo(3'600'000), Lines{});  // an hour: never answered
    network.interstitial().Load("i1");      // a new load replaces the stuck one
    EXPECT_EQ(RunTo(3'600'500), Lines{"loaded i1"});
}

TEST_F(AdNetworkTest, ANewerLoadDropsTheAnswerOfTheOneItReplaces) {
    network.rewardedVideo().Load("r1");
    RunTo(300);
    // The first load would be answered at 500 and this one is due at 300 + 500 = 800. Silence up
    // to 799 shows that the first answer was dropped, not merely late.
    network.rewardedVideo().Load("r1");
    EXPECT_EQ(RunTo(799), Lines{});
    EXPECT_EQ(RunTo(800), Lines{"loaded r1"});
}

TEST_F(AdNetworkTest, ARewardedVideoEarnsItsRewardOnlyWhenClosedAfterTheCountdown) {
    // The times lie on both sides of the limits: 300 is where closing begins to count, and 4999
    // and 5000 are the last moment without and the first with a reward.
    const struct {
        std::int64_t closeAfter;
        Lines heard;
    } cases[] = {
        {300, {"closed r1 unrewarded"}},  // the first moment its close counts
        {4999, {"closed r1 unrewarded"}},
        {5000, {"reward r1", "end r1", "closed r1 rewarded"}},
        {9000, {"reward r1", "end r1", "closed r1 rewarded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeAfter);
        LoadReward("r1");
        network.rewardedVideo().Show("r1");
        const std::int64_t shownAt = now_;
        EXPECT_FALSE(network.rewardedVideo().IsReady("r1"));  // a showing uses the advert up
        EXPECT_EQ(RunTo(now_ + 33), Lines{"start r1"});
        // Measured from the showing, not from the current time, because 33 ms have already gone by
        // in the check above.
        Lines heard = RunTo(shownAt + c.closeAfter);
        const auto view = network.Views().fullScreen;
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->format, AdFormat::RewardedVideo);
        // The view already says that the countdown is over before anything is closed.
        EXPECT_EQ(view->completed, c.closeAfter >= 5000);
        EXPECT_TRUE(network.Close());
        EXPECT_FALSE(network.Views().fullScreen.has_value());
        // The notices before and after Close are joined into one list, so a case fixes their order
        // but not on which side of Close the reward comes.
        for (auto& line : RunTo(now_ + 33)) {
            heard.push_back(line);
        }
        EXPECT_EQ(heard, c.heard);
    }
}

// The second click of a double click on the control that opened an advert lands on the advert:
// for its first 0.3 s a press on it is neither a click nor a close.
TEST_F(AdNetworkTest, AFullScreenAdvertIgnoresPressesInItsFirstMoments) {
    LoadReward("r1");
    // Loaded before either is shown; it stays ready while the rewarded video has its turn.
    network.interstitial().Load("i1");
    RunTo(now_ + 500);
    struct Case {
        AdFormat format;
        const char* clicked;
    };
    for (const Case c :
         {Case{AdFormat::RewardedVideo, "clicked r1"}, Case{AdFormat::Interstitial, "clicked i1"}}) {
        SCOPED_TRACE(c.clicked);
        c.format == AdFormat::RewardedVideo ? network.rewardedVideo().Show("r1")
                                            : network.interstitial().Show("i1");
        const std::int64_t shownAt = now_;
        // One millisecond before the guard ends.
        RunTo(shownAt + 299);
        network.Click(c.format);
        // Tried for the rewarded video only: an interstitial cannot be closed this early anyway,
        // so a refusal there would say nothing about the guard.
        if (c.format == AdFormat::RewardedVideo) {
            EXPECT_FALSE(network.Close()) << "not closed by the second click either";
        }
        EXPECT_EQ(network.Views().fullScreen->pressableAt, shownAt + 300);
        Lines heard = RunTo(shownAt + 300);
        network.Click(c.format);
        for (auto& line : RunTo(now_ + 33)) {
            heard.push_back(line);
        }
        // Two clicks were made and one notice is expected. The click at 299 ms is dropped for
        // good, not held back until the guard ends.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), c.clicked), 1) << "the click once the guard is over";
        // Gets past the two seconds an interstitial needs before it can be closed; for the
        // rewarded video this is still before its reward.
        RunTo(now_ + 2000);
        EXPECT_TRUE(network.Close());
        RunTo(now_ + 33);
    }
}

TEST_F(AdNetworkTest, AnInterstitialCanBeClosedAfterTwoSeconds) {
    network.interstitial().Load("i1");
    EXPECT_EQ(RunTo(500), Lines{"loaded i1"});
    network.interstitial().Show("i1");
    // The advert was shown at 500, so its two seconds end at 2500, and all times below follow from
    // that.
    EXPECT_EQ(RunTo(1000), (Lines{"show i1", "video start i1"}));
    EXPECT_FALSE(network.Close());
    EXPECT_EQ(RunTo(2499), Lines{});
    EXPECT_FALSE(network.Close());
    EXPECT_EQ(RunTo(2500), Lines{"video end i1"});
    network.Click(AdFormat::Interstitial);
    EXPECT_TRUE(network.Close());
    // Click and Close were called between two ticks; their notices come with the next one, in the
    // order of the calls.
    EXPECT_EQ(RunTo(2533), (Lines{"clicked i1", "closed i1"}));
}

TEST_F(AdNetworkTest, AShowWithoutALoadedAdvertOrOverAnotherOneFails) {
    network.rewardedVideo().Show("r1");
    // The two formats report a failed show differently: the rewarded video gives a code, the
    // interstitial does not.
    EXPECT_EQ(RunTo(33), Lines{"play failed r1 3001"});
    network.interstitial().Show("i1");
    EXPECT_EQ(RunTo(66), Lines{"show failed i1"});

    LoadReward("r1");
    network.interstitial().Load("i1");
    RunTo(now_ + 500);
    network.rewardedVideo().Show("r1");
    // The first advert keeps the screen and the second show is turned down, without using up the
    // loaded interstitial.
    network.interstitial().Show("i1");
    EXPECT_EQ(RunTo(now_ + 33), (Lines{"start r1", "show failed i1"}));
    EXPECT_TRUE(network.interstitial().IsReady("i1"));  // kept for later

    // Together with the 33 ms before, this is 333 ms after the showing, past the 300 ms in which
    // Close is refused.
    RunTo(now_ + 300);
    EXPECT_TRUE(network.Close());
    EXPECT_EQ(RunTo(now_ + 33), Lines{"closed r1 unrewarded"});
    LoadReward("r1");
    // Injected after the load, because this fault is meant for the show of an advert that is
    // ready. Its code, 3003, differs from the 3001 of an advert that was not loaded.
    network.InjectFault("r1", Fault::ShowFails);
    network.rewardedVideo().Show("r1");
    EXPECT_EQ(RunTo(now_ + 33), Lines{"play failed r1 3003"});
    EXPECT_FALSE(network.Views().fullScreen.has_value());
}

TEST_F(AdNetworkTest, TheBannerShowsInItsRectangleOnceLoadedAndAgainWhereItWas) {
    const PixelRect rect{81, 1777, 918, 143};
    // The refused call leaves nothing behind: the banner does not appear when its load completes,
    // and the rectangle is not remembered for the call without one below.
    network.banner().Show("b1", rect);  // not loaded yet: nothing
    network.banner().Load("b1");
    EXPECT_EQ(RunTo(500), Lines{"loaded b1"});
    EXPECT_FALSE(network.Views().banner.has_value());
    network.banner().Show("b1");  // no earlier rectangle: nothing
    EXPECT_FALSE(network.Views().banner.has_value());

    network.banner().Show("b1", rect);
    EXPECT_EQ(RunTo(533), Lines{"impression b1"});
    ASSERT_TRUE(network.Views().banner.has_value());
    EXPECT_EQ(network.Views().banner->rect, rect);
    network.Click(AdFormat::Banner);
    EXPECT_EQ(RunTo(566), Lines{"clicked b1"});

    network.banner().Hide("b1");
    EXPECT_FALSE(network.Views().banner.has_value());
    // Hiding keeps both the loaded banner and its rectangle, so it returns without a new load and
    // counts as a new impression.
    network.banner().Show("b1");
    EXPECT_EQ(RunTo(600), Lines{"impression b1"});
    EXPECT_EQ(network.Views().banner->rect, rect);
}

TEST_F(AdNetworkTest, ASplashCoversTheScreenOffersSkipAfterThreeSecondsAndEndsAfterFive) {
    // Loading and showing are one call, so the splash appears when the latency is over, at 500.
    // The skip is then offered at 500 + 3000 = 3500 and the splash ends by itself at 500 + 5000 =
    // 5500.
    network.splash().LoadAndShow("s1", recorder);
    EXPECT_EQ(RunTo(500), Lines{"splash s1"});
    ASSERT_TRUE(network.Views().fullScreen.has_value());
    EXPECT_EQ(network.Views().fullScreen->closableAt, 3500);
    RunTo(3499);
    EXPECT_FALSE(network.Close());
    EXPECT_EQ(RunTo(5499), Lines{});
    EXPECT_EQ(RunTo(5500), Lines{"splash closed s1"});
    EXPECT_FALSE(network.Views().fullScreen.has_value());

    // Asked for at 5500, so it shows at 6000 and can be skipped from 9000. The listener gets the
    // same notice for a skip as for running out.
    network.splash().LoadAndShow("s1", recorder);  // skipped by the player this time
    EXPECT_EQ(RunTo(6000), Lines{"splash s1"});
    RunTo(9000);
    EXPECT_TRUE(network.Close());
    EXPECT_EQ(RunTo(9033), Lines{"splash closed s1"});
}

TEST_F(AdNetworkTest, InitAnswersOnTheNetworkThread) {
    network.Init("app", "key", recorder);
    // A failed init does not disturb the one before it; both are answered, in the order of the
    // calls.
    network.Init("", "key", recorder);
    EXPECT_EQ(RunTo(33), (Lines{"init ok", "init failed: app id and app key are required"}));
}

TEST_F(AdNetworkTest, UnusableSettingsAreRefusedAndChangeNothing) {
    // Starts from the default settings and changes one field, so a refusal can only be due to that
    // field.
    const auto with = [](auto change) {
        platform_admediation::NetworkSettings settings;
        change(settings);
        return settings;
    };
    const platform_admediation::NetworkSettings bad[] = {
        with([](auto& s) { s.fillPercent = 101; }),
        with([](auto& s) { s.fillPercent = -1; }),
        with([](auto& s) { s.latencySeconds = -0.1; }),
        with([](auto& s) { s.latencySeconds = std::numeric_limits<double>::quiet_NaN(); }),
        with([](auto& s) { s.rewardSeconds = std::numeric_limits<double>::infinity(); }),
        with([](auto& s) { s.splashSeconds = 2; }),
    };
    for (const auto& settings : bad) {
        // Configure returns nothing when it accepts the settings and a value when it refuses them.
        EXPECT_NE(network.Configure(settings), std::nullopt);
    }
    // Still the defaults after six refusals. The accepted change below shows that a refusal does
    // not block later settings, and that 0 is a valid share.
    EXPECT_EQ(network.settings().fillPercent, 100);
    EXPECT_EQ(network.settings().latencySeconds, 0.5);
    EXPECT_EQ(network.Configure(with([](auto& s) { s.fillPercent = 0; })), std::nullopt);
    EXPECT_EQ(network.settings().fillPercent, 0);
}

TEST_F(AdNetworkTest, AfterShutdownNothingIsHeard) {
    network.rewardedVideo().Load("r1");
    network.Shutdown();
    // The pending load was due at 500, so a running network would have answered by this tick. Tick
    // returns false once the network is shut down.
    EXPECT_FALSE(network.Tick(1000));
    EXPECT_EQ(recorder->Take(), Lines{});
}

}  // namespace
