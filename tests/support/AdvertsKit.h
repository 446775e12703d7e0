#pragma once
// Advertising in a test's engine as the game runs it: the local ad network under the ad manager,
// started the way the game starts it once its configuration is in (the banner, then InitAd).
// A test chooses what the adverts do by configuring the network (fill, latency, faults), reads
// what is on screen and which places in the game showed adverts, and taps the advert's close
// control as the player does.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdPlatform.h"
#include "config/AdConfig.h"
#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "engine/core/Engine.h"
#include "platform/admediation/AdNetwork.h"
#include "support/EventRecorder.h"
#include "tracking/DataTrackingManager.h"

namespace support {

/// The overlay's close (skip) control; it shows once the advert on screen may be closed.
inline constexpr const char* kAdvertClose = "AdPlatform/FullScreen/Close";

inline ads::AdPlatform& AdPlatformOf(engine::Engine& engine) {
    return *ads::AdPlatform::Instance(engine);
}

/// Fill percent of the engine's local ad network; latency stays 0.5 s. Like the command line's
/// --ad-fill, it may come before the game starts: the network is made here when it is not yet.
inline void SetAdFill(engine::Engine& engine, int percent) {
    ads::AdPlatform* platform = ads::AdPlatform::Make(engine);
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(platform->SetLoadSettings(percent, 0.5), std::nullopt);
}

/// The banner, then InitAd with the records and the configuration, as the game's start-up does.
inline void StartAdvertising(engine::Engine& engine, const std::vector<config::AdConfig>& records,
                             std::shared_ptr<const config::GameConfig> config) {
    ads::AdManager& manager = *ads::AdManager::Instance(engine);
    manager.showBannerAd();
    manager.InitAd(records, std::move(config));
}

/// Advertising as the game starts it once its configuration is in: the networks of the running
/// (packaged) configuration over the local ad network at this fill, their splash left out unless
/// asked for. From then on the game's own preloads load the adverts.
inline void StartGameAdvertising(engine::Engine& engine, int fillPercent, bool splash = false) {
    SetAdFill(engine, fillPercent);
    auto running = std::make_shared<config::GameConfig>(*config::RunningConfig(engine));
    ASSERT_FALSE(running->adConfigs.empty()) << "the packaged configuration names no advertising network";
    for (config::AdConfig& record : running->adConfigs) {
        record.enableSplash = record.enableSplash && splash;
    }
    StartAdvertising(engine, running->adConfigs, running);
}

/// The rewarded videos' placement of the running configuration, for the network's faults.
[[nodiscard]] inline std::string RewardPlacement(engine::Engine& engine) {
    return config::RunningConfig(engine)->adConfigs.at(0).rewardID;
}

/// A recorder of the analytics events the engine sends from now on.
inline std::shared_ptr<EventRecorder> RecordEvents(engine::Engine& engine) {
    auto recorder = std::make_shared<EventRecorder>();
    tracking::DataTrackingManager::Instance(engine)->RegisterTracker(recorder);
    return recorder;
}

/// The places in the game ("GameOver", "Restart", …) whose interstitials came on screen, in order.
inline std::vector<std::string> InterstitialPositions(const EventRecorder& events) {
    std::vector<std::string> positions;
    for (const std::string& shown : events.Parameters("Uparpu_Interstitial_Show")) {
        positions.push_back(shown.substr(shown.find('=') + 1));
    }
    return positions;
}

}  // namespace support
