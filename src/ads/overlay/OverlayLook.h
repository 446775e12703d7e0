#pragma once
// The look of the test adverts (texts and colours), packaged as "Json/Ads/TestAdverts".

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Resources;
class Log;
}  // namespace engine

namespace ads {

struct OverlayLook {
    static constexpr const char* kResource = "Json/Ads/TestAdverts";

    std::string badge = "TEST ADVERT";
    std::string note;
    std::string placement = "{0}";
    std::string rewardedTitle = "Rewarded video";
    std::string interstitialTitle = "Interstitial";
    std::string splashTitle = "Splash advert";
    std::string splashNote;
    std::string rewardCountdown = "{0}";
    std::string rewardEarned;
    std::string closeCountdown = "{0}";
    std::string skipCountdown = "{0}";
    std::string close = "Close";
    std::string skip = "Skip";
    std::string bannerText = "{0}";
    std::string nativeTitle;
    std::string nativePosition = "{0}";
    engine::Color coverColour = engine::Color::Black();
    engine::Color rewardedColour{0.3f, 0.3f, 0.3f, 1};
    engine::Color interstitialColour{0.3f, 0.3f, 0.3f, 1};
    engine::Color splashColour{0.3f, 0.3f, 0.3f, 1};
    engine::Color bannerColour{0.3f, 0.3f, 0.3f, 1};
    engine::Color nativeColour = engine::Color::White();
    engine::Color lightText = engine::Color::White();
    engine::Color darkText = engine::Color::Black();
    engine::Color buttonColour{1, 1, 1, 0.2f};

    /// The packaged look; what it lacks keeps the values above (a missing file is logged).
    [[nodiscard]] static OverlayLook Load(engine::Resources& resources, engine::Log& log);
};

}  // namespace ads
