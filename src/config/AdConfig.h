#pragma once
// One advertising network's settings. The ad manager caches the first record of the
// running configuration in this same JSON form (ToJson) and reads it back at the next start.

#include <string>

#include <nlohmann/json.hpp>

namespace config {

struct AdConfig {
    std::string adID;
    bool enableInterstitial = false;
    bool enableReward = false;
    bool enableBanner = false;
    bool enableNative = false;
    bool enableSplash = false;
    bool enableReenterAd = true;
    std::string appID;
    std::string rewardID;
    std::string interstitialID;
    std::string bannerID;
    std::string nativeID;
    std::string splashID;
    std::string appKey;
    std::string testDevices;
    std::string extraInfo;
    bool debug = false;
    int loadTimeout = 0;  ///< seconds; 0 or less: no stuck-load check
    bool enableErrorReport = false;
    int reportInterval = 60;  ///< seconds

    /// Every field, in declaration order.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    [[nodiscard]] bool checkLoadTimeout() const { return loadTimeout > 0; }
};

/// Applies the keys present in a JSON object; the others keep their defaults.
void FromJson(const nlohmann::json& object, AdConfig& record);

}  // namespace config
