// The host application: its classes by their fixed names, the foreground notice on a host
// thread, the splash plugin's one splash per visit, and the native card.

#include "platform/host/HostApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "platform/host/TopOnNativePlugin.h"
#include "platform/host/UparpuSplashPlugin.h"

namespace {

using platform_admediation::AdNetwork;
using platform_host::HostApplication;

// Drives the host application against an ad network whose time is passed in by the tests. A test
// looks up a plugin by its fixed name, asks it for an ad, moves the clock on with RunTo, then
// checks what the network holds on screen or how many loads it counted. Ads load and close as the
// network is ticked, so a request needs a RunTo before its result can be seen. The listeners
// record what the host calls back, for the test to compare afterwards.
class HostApplicationTest : public ::testing::Test {
protected:
    // Takes an absolute time, not a duration: now_ carries over between calls, and a time already
    // reached does nothing. Steps are 33 ms with the last one cut short, so RunTo(500) from 0
    // ticks at 33, 66 … 495 and then exactly 500.
    void RunTo(std::int64_t millis) {
        while (now_ < millis) {
            now_ = std::min(now_ + 33, millis);
            ASSERT_TRUE(network.Tick(now_));
        }
    }
    [[nodiscard]] bool SplashOnScreen() const {
        const auto view = network.Views().fullScreen;
        return view.has_value() && view->format == platform_admediation::AdFormat::Splash;
    }
    platform_host::UparpuSplashPlugin& Splash() {
        auto* plugin = dynamic_cast<platform_host::UparpuSplashPlugin*>(
            host.FindClass("cn.duvo.game.android.splash.UparpuSplashPlugin"));
        // An ASSERT cannot stand here, because it returns without a value and this function
        // returns a reference.
        EXPECT_NE(plugin, nullptr);
        return plugin->getInstance();
    }
    void AskForSplash() { Splash().showSplashAd(host.application().currentActivity(), "splash-1"); }

    // Declared before the host, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    AdNetwork network;
    HostApplication host{network};
    std::int64_t now_ = 0;
};

TEST_F(HostApplicationTest, ClassesAreFoundByTheirFixedNames) {
    for (const char* name :
         {"cn.duvo.plugin.TopOnNativePlugin", "cn.duvo.game.android.splash.UparpuSplashPlugin",
          "cn.duvo.game.android.MyApplication"}) {
        const platform_host::HostClass* found = host.FindClass(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->className(), name);
    }
    EXPECT_EQ(host.FindClass("cn.duvo.game.android.ApplicationStateListener"), nullptr);  // the game's part
    EXPECT_EQ(host.FindClass("cn.duvo.plugin.Missing"), nullptr);
    // The same object as application() hands out, not a second instance.
    EXPECT_EQ(host.FindClass("cn.duvo.game.android.MyApplication"), &host.application());
}

struct ForegroundCounter final : platform_host::ApplicationStateListener {
    explicit ForegroundCounter(const HostApplication& h) : host(h) {}
    void onForeground() override {
        ++calls;
        // Counts the calls made off the host's thread, so the expected total is 0.
        offHostThread += host.OnHostThread() ? 0 : 1;
    }
    const HostApplication& host;
    std::atomic<int> calls{0};
    std::atomic<int> offHostThread{0};
};

TEST_F(HostApplicationTest, ComingBackFromTheBackgroundIsAReturnToTheForegroundOnAHostThread) {
    auto listener = std::make_shared<ForegroundCounter>(host);
    host.application().setStateListener(listener);
    // callsAfter is a running total. It rises only where false is followed by true, at the fifth
    // and eighth steps; the opening true counts for nothing because the application starts in the
    // foreground.
    const struct {
        bool inForeground;
        int callsAfter;
    } steps[] = {{true, 0}, {true, 0}, {false, 0}, {false, 0}, {true, 1}, {true, 1}, {false, 1}, {true, 2}};
    for (const auto& step : steps) {
        host.application().onApplicationStateChanged(step.inForeground);
        EXPECT_EQ(listener->calls, step.callsAfter);  // delivered when the call returns
        EXPECT_EQ(host.application().currentActivity()->inForeground, step.inForeground);
    }
    EXPECT_EQ(listener->offHostThread, 0);

    auto second = std::make_shared<ForegroundCounter>(host);
    host.application().setStateListener(second);  // replaces the first
    // The table ended in the foreground, so going out and back is one return: the new listener
    // counts 1 and the replaced one stays at 2.
    host.application().onApplicationStateChanged(false);
    host.application().onApplicationStateChanged(true);
    EXPECT_EQ(listener->calls, 2);
    EXPECT_EQ(second->calls, 1);
}

TEST_F(HostApplicationTest, TheSplashPluginShowsOneSplashPerVisit) {
    AskForSplash();
    AskForSplash();  // while the first loads
    RunTo(500);
    EXPECT_TRUE(SplashOnScreen());
    AskForSplash();  // while it shows
    RunTo(5500);
    EXPECT_FALSE(SplashOnScreen());
    // The requests made during loading and showing were dropped, not queued: they caused no load.
    EXPECT_EQ(network.LoadRequests("splash-1"), 1);

    AskForSplash();  // soon after it closed
    // Runs to at least 14.5 s after the splash closed, beyond the 10 s gap, so what refuses the
    // next request is the visit's one splash and not the gap.
    RunTo(20000);
    AskForSplash();  // long after, in the same visit
    RunTo(21000);
    EXPECT_FALSE(SplashOnScreen());
    EXPECT_EQ(network.LoadRequests("splash-1"), 1);

    host.application().onApplicationStateChanged(false);
    host.application().onApplicationStateChanged(true);  // back in the foreground: a new visit
    AskForSplash();
    RunTo(21500);
    EXPECT_TRUE(SplashOnScreen());
    RunTo(27000);  // it closed by itself at 26500
    host.application().onApplicationStateChanged(false);
    host.application().onApplicationStateChanged(true);
    AskForSplash();  // a new visit, but within 10 s of the last splash closing
    RunTo(28000);
    EXPECT_FALSE(SplashOnScreen());
    // One load for each splash shown; the refused request added none.
    EXPECT_EQ(network.LoadRequests("splash-1"), 2);
}

TEST_F(HostApplicationTest, ASplashThatDidNotFillLeavesTheVisitOpenAndNoActivityShowsNone) {
    platform_admediation::NetworkSettings settings;
    settings.fillPercent = 0;
    ASSERT_EQ(network.Configure(settings), std::nullopt);
    AskForSplash();
    // Lets the load end without an ad before the fill rate is changed below.
    RunTo(500);
    EXPECT_FALSE(SplashOnScreen());

    settings.fillPercent = 100;
    ASSERT_EQ(network.Configure(settings), std::nullopt);
    // Ads fill again by now, so the missing activity is what keeps the splash away.
    Splash().showSplashAd(nullptr, "splash-1");
    RunTo(1000);
    EXPECT_FALSE(SplashOnScreen());
    // No trip to the background came before this, so the splash appears only if neither earlier
    // attempt used up the visit.
    AskForSplash();
    RunTo(1500);
    EXPECT_TRUE(SplashOnScreen());
}

struct LoadOver final : platform_host::TopOnNativeListener {
    void onNativeLoadOver(bool isSuccessed) override {
        std::lock_guard lock(mutex);
        results.push_back(isSuccessed);
    }
    // Returns a copy taken under the lock, so the caller can compare it without holding the mutex.
    std::vector<bool> Results() {
        std::lock_guard lock(mutex);
        return results;
    }
    std::mutex mutex;
    std::vector<bool> results;
};

TEST_F(HostApplicationTest, TheNativePluginLoadsShowsTheCardInItsRectangleAndDestroysIt) {
    auto* plugin =
        dynamic_cast<platform_host::TopOnNativePlugin*>(host.FindClass("cn.duvo.plugin.TopOnNativePlugin"));
    ASSERT_NE(plugin, nullptr);
    platform_host::TopOnNativePlugin& native = plugin->getInstance();
    native.Init("native-1");
    auto listener = std::make_shared<LoadOver>();
    // Nothing is ready yet, so the listener is kept until the load ends: no result now, true by
    // 500 ms.
    native.IsNativeReady(listener);
    EXPECT_EQ(listener->Results(), std::vector<bool>{});
    RunTo(500);
    EXPECT_EQ(listener->Results(), std::vector<bool>{true});
    native.IsNativeReady(listener);  // ready: answered at once, on the host's thread
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(listener->Results(), (std::vector<bool>{true, true}));

    native.LoadNativeADAutoShow(600, 300, 200, 240, 0, "GameOver");
    auto card = network.Views().native;
    ASSERT_TRUE(card.has_value());
    // The size, 600 by 300, comes first in the call but last in the rectangle, and 200 and 240
    // change places.
    EXPECT_EQ(card->rect, (platform_admediation::PixelRect{240, 200, 600, 300}));
    EXPECT_EQ(card->position, "GameOver");
    native.DestroyNative();
    EXPECT_FALSE(network.Views().native.has_value());

    native.LoadNativeADAutoShow(600, 300, 200, 240, 0, "GameOver");  // destroyed: loads first
    EXPECT_FALSE(network.Views().native.has_value());
    // No second call is needed: the card asked for above appears by itself once its load ends.
    RunTo(1000);
    EXPECT_TRUE(network.Views().native.has_value());

    platform_admediation::NetworkSettings settings;
    settings.fillPercent = 0;
    ASSERT_EQ(network.Configure(settings), std::nullopt);
    // Drops the loaded card, so the next question has to wait for a new load, which at 0 percent
    // fill ends in false.
    native.DestroyNative();
    native.IsNativeReady(listener);
    RunTo(1500);
    EXPECT_EQ(listener->Results(), (std::vector<bool>{true, true, false}));
}

}  // namespace
