#pragma once
// A fresh engine of the test kit with the advertising of one network ("uparpu") over the local ad
// network: records and configuration to start it with, game time to run, the analytics events
// sent and the log lines written.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdPlatform.h"
#include "ads/Services.h"
#include "ads/adapters/CompositeAdAdapter.h"
#include "ads/adapters/UparpuAdAdapter.h"
#include "config/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "foundation/Services.h"
#include "support/AdvertsKit.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"
#include "tracking/Services.h"

class AdsTest : public support::EngineFixture {
protected:
    static constexpr const char* kReward = "reward-1";
    static constexpr const char* kInterstitial = "inter-1";
    static constexpr const char* kBanner = "banner-1";
    static constexpr const char* kSplash = "splash-1";
    static constexpr const char* kNative = "native-1";

    AdsTest() : EngineFixture({.seed = 5, .makeServices = MakeServices}) {
        settings.adLoadInterval = 0;  // preloads only when a test asks
        OpenScene();
    }

    /// What the start order makes of the services below the adverts, and the adverts' own.
    static void MakeServices(engine::Engine& engine) {
        foundation::MakeServices(engine);
        tracking::MakeServices(engine);
        ads::MakeServices(engine);
    }

    /// A fresh engine context (its preferences in memory start empty).
    void Restart() {
        MakeEngine();
        log().Clear();
        OpenScene();
    }

    engine::Engine& e() { return engine(); }
    ads::AdManager& manager() { return *ads::AdManager::Instance(engine()); }
    platform_admediation::AdNetwork& network() { return support::AdPlatformOf(engine()).network(); }
    engine::Preferences& prefs() { return engine().prefs(); }
    engine::ManualClock& clock() { return dynamic_cast<engine::ManualClock&>(engine().clock()); }

    /// The record of the one network: every feature on but the splash (see WithSplash).
    static config::AdConfig Uparpu() {
        config::AdConfig record;
        record.adID = "uparpu";
        record.appID = "app-1";
        record.appKey = "key-1";
        record.enableReward = record.enableInterstitial = record.enableBanner = record.enableNative = true;
        record.rewardID = kReward;
        record.interstitialID = kInterstitial;
        record.bannerID = kBanner;
        record.splashID = kSplash;
        record.nativeID = kNative;
        return record;
    }
    static config::AdConfig WithSplash() {
        config::AdConfig record = Uparpu();
        record.enableSplash = true;
        return record;
    }
    /// InitAd with these records and the test's settings.
    void Init(std::vector<config::AdConfig> records = {Uparpu()}) {
        manager().InitAd(records, std::make_shared<const config::GameConfig>(settings));
    }
    ads::UparpuAdAdapter& Adapter() {
        auto* composite = dynamic_cast<ads::CompositeAdAdapter*>(manager().adAdapterInstance.get());
        EXPECT_NE(composite, nullptr);
        auto* adapter = composite != nullptr
                            ? dynamic_cast<ads::UparpuAdAdapter*>(composite->GetAdAdapter("uparpu"))
                            : nullptr;
        EXPECT_NE(adapter, nullptr);
        return *adapter;
    }
    /// Fill percent of the local network (latency stays 0.5 s).
    void SetFill(int percent) { support::SetAdFill(engine(), percent); }
    /// A rewarded video loaded and ready to show.
    void LoadReward() {
        manager().doPreloadReward(true);
        RunSeconds(0.6f);
        ASSERT_TRUE(network().rewardedVideo().IsReady(kReward));
    }
    void LoadInterstitial() {
        manager().doPreloadInterstitial(true);
        RunSeconds(0.6f);
        ASSERT_TRUE(network().interstitial().IsReady(kInterstitial));
    }

    /// The analytics events of that name sent so far, each as its parameters "k=v k=v".
    std::vector<std::string> Events(const std::string& name) const { return events_->Parameters(name); }
    /// Log lines of the level that contain the text.
    int CountLines(const std::string& text, engine::LogLevel level = engine::LogLevel::Debug) {
        return log().Count(level, text);
    }
    std::vector<support::LogCapture::Line> Lines() { return log().lines(); }

    config::GameConfig settings;
    std::shared_ptr<support::EventRecorder> events_;

private:
    void OpenScene() {
        OpenEmptyScene("test");
        events_ = support::RecordEvents(engine());
    }
};
