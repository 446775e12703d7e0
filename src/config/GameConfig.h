#pragma once
// The game's configuration entry: features, advertising networks, red-packet server
// groups, classic-mode timings and the tip condition. Read-only once loaded; shared as
// std::shared_ptr<const GameConfig>.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/AdConfig.h"
#include "config/DefaultGameConfig.h"

namespace config {

struct TipPosition {
    std::string duvoPos;
    std::string tipPos;
};

/// Red-packet server base addresses handed together to the red-packet manager.
struct UrlGroup {
    std::vector<std::string> urls;
};

class GameConfig final : public DefaultGameConfig {
public:
    static constexpr std::array<int, 2> kDefaultShowGame = {1, 0};
    static constexpr std::array<const char*, 2> kDefaultButtonTexts = {"经典玩法", "开始游戏"};

    bool adOn = false;
    std::vector<AdConfig> adConfigs;
    bool debugOn = false;
    bool enableReenterAd = true;
    bool preloadAdBeforeCheck = false;
    int showAdBeforePlayLevel = 100;
    bool enableTip = false;
    bool adUseTipControl = true;
    std::string tipURL;
    std::string tipApiURL;
    std::string tipChannel;
    std::string tipKey;
    std::vector<TipPosition> tipPositions;
    std::int64_t adLoadMaxTime = 0;
    std::string tipCondition;
    bool checkUpdate = true;
    std::string updateUrl;
    bool enableSplash = false;
    std::string splashAdID;
    int interstitialIntervalLevel = 2;
    bool OpenPassLevelRed = true;
    float successRedPacketInterval = 50;
    float failedRedPacketInterval = 30;
    float minCanShowRedNumber = 16;
    float minSwipeDist = 20;
    float itemAppearTime = 0.3f;
    float minSwipSpeed = 90;
    float oneStepSpeed = 0.174f;
    float twoStepSpeed = 0.174f;
    float threeStepSpeed = 0.174f;
    float mergeChangeSizeWaitDownTime = 0.03f;
    float mergeChangeSizeDownTime = 0.1f;
    bool openCashRed = true;
    int rateUsByPlayCount = 10;
    int rateUsByRedCount = 2;
    bool isReal2048 = false;
    bool autoEnter = true;
    std::vector<int> showGame = {kDefaultShowGame[0], kDefaultShowGame[1]};
    std::vector<std::string> showGameBtnText = {kDefaultButtonTexts[0], kDefaultButtonTexts[1]};
    int shooterMinCanShowRedNum = 16;
    int continueCount = 1;
    std::vector<UrlGroup> Urls;
    float getCashLimit = 30;

    /// The mode of that showGame entry (each mode's record says which is its own) is offered: the
    /// entry is 1; a missing entry keeps its default (classic shown, shooter hidden, any further
    /// mode hidden), so a short list cannot take away the classic button.
    [[nodiscard]] bool IsGameShown(std::size_t entry) const;
    /// The caption of a mode's home control; a missing entry reads as the default caption.
    [[nodiscard]] std::string GameButtonText(std::size_t entry) const;
    /// The built-in caption of a showGameBtnText entry (empty past the built-in ones).
    [[nodiscard]] static std::string DefaultButtonText(std::size_t entry);
};

// Each applies the keys present in a JSON object; the others keep their defaults.
void FromJson(const nlohmann::json& object, TipPosition& record);
void FromJson(const nlohmann::json& object, UrlGroup& record);
void FromJson(const nlohmann::json& object, GameConfig& record);

}  // namespace config
