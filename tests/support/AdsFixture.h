#pragma once
// A fresh engine with the advertising of one network ("uparpu") over the local ad network:
// records and configuration to start it with, game time to run, the analytics events sent
// and the log lines written.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdPlatform.h"
#include "ads/adapters/CompositeAdAdapter.h"
#include "ads/adapters/UparpuAdAdapter.h"
#include "config/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "support/EventRecorder.h"
#include "tracking/DataTrackingManager.h"

class AdsTest : public ::testing::Test {
protected:
    static constexpr const char* kReward = "reward-1";
    static constexpr const char* kInterstitial = "inter-1";
    static constexpr const char* kBanner = "banner-1";
    static constexpr const char* kSplash = "splash-1";
    static constexpr const char* kNative = "native-1";

    AdsTest() {
        settings.adLoadInterval = 0;  // preloads only when a test asks
        Restart();
    }

    /// A fresh engine context (its preferences in memory start empty).
    void Restart() {
        engine_.reset();
        {
            std::lock_guard lock(linesMutex_);
            lines_.clear();
        }
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.seed = 5;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->log().SetEcho(false);
        engine_->log().AddListener([this](engine::LogLevel level, const std::string& line) {
            std::lock_guard lock(linesMutex_);
            lines_.push_back({level, line});
        });
        engine_->RegisterScene("test", [](engine::Engine&, engine::Scene&) {});
        engine_->LoadScene("test");
        events_ = std::make_shared<support::EventRecorder>();
        tracking::DataTrackingManager::Instance(*engine_)->RegisterTracker(events_);
    }

    ~AdsTest() override { engine_.reset(); }  // it still writes to the log on its way out

    engine::Engine& e() { return *engine_; }
    ads::AdManager& manager() { return *ads::AdManager::Instance(*engine_); }
    platform_admediation::AdNetwork& network() { return ads::AdPlatform::Instance(*engine_)->network(); }
    engine::Preferences& prefs() { return engine_->prefs(); }
    engine::ManualClock& clock() { return dynamic_cast<engine::ManualClock&>(engine_->clock()); }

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
    void SetFill(int percent) {
        ASSERT_EQ(ads::AdPlatform::Instance(*engine_)->SetLoadSettings(percent, 0.5), std::nullopt);
    }

    void RunSeconds(float seconds) { engine_->RunFrames(static_cast<int>(seconds * 30.f + 0.5f)); }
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
    /// Log lines that contain the text.
    int CountLines(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) {
        const auto lines = Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& entry) {
            return entry.first == level && entry.second.find(text) != std::string::npos;
        }));
    }
    std::vector<std::pair<engine::LogLevel, std::string>> Lines() {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }

    config::GameConfig settings;
    std::unique_ptr<engine::Engine> engine_;
    std::mutex linesMutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    std::shared_ptr<support::EventRecorder> events_;
};
