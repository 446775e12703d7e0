#include "config/GameConfig.h"

#include "engine/util/Json.h"

namespace config {

void FromJson(const nlohmann::json& object, TipPosition& record) {
    engine::ReadField(object, "duvoPos", record.duvoPos);
    engine::ReadField(object, "tipPos", record.tipPos);
}

void FromJson(const nlohmann::json& object, UrlGroup& record) {
    engine::ReadField(object, "urls", record.urls);
}

void FromJson(const nlohmann::json& object, GameConfig& record) {
    FromJson(object, static_cast<DefaultGameConfig&>(record));
    engine::ReadField(object, "adOn", record.adOn);
    engine::ReadField(object, "adConfigs", record.adConfigs);
    engine::ReadField(object, "debugOn", record.debugOn);
    engine::ReadField(object, "enableReenterAd", record.enableReenterAd);
    engine::ReadField(object, "preloadAdBeforeCheck", record.preloadAdBeforeCheck);
    engine::ReadField(object, "showAdBeforePlayLevel", record.showAdBeforePlayLevel);
    engine::ReadField(object, "enableTip", record.enableTip);
    engine::ReadField(object, "adUseTipControl", record.adUseTipControl);
    engine::ReadField(object, "tipURL", record.tipURL);
    engine::ReadField(object, "tipApiURL", record.tipApiURL);
    engine::ReadField(object, "tipChannel", record.tipChannel);
    engine::ReadField(object, "tipKey", record.tipKey);
    engine::ReadField(object, "tipPositions", record.tipPositions);
    engine::ReadField(object, "adLoadMaxTime", record.adLoadMaxTime);
    engine::ReadField(object, "tipCondition", record.tipCondition);
    engine::ReadField(object, "checkUpdate", record.checkUpdate);
    engine::ReadField(object, "updateUrl", record.updateUrl);
    engine::ReadField(object, "enableSplash", record.enableSplash);
    engine::ReadField(object, "splashAdID", record.splashAdID);
    engine::ReadField(object, "interstitialIntervalLevel", record.interstitialIntervalLevel);
    engine::ReadField(object, "OpenPassLevelRed", record.OpenPassLevelRed);
    engine::ReadField(object, "successRedPacketInterval", record.successRedPacketInterval);
    engine::ReadField(object, "failedRedPacketInterval", record.failedRedPacketInterval);
    engine::ReadField(object, "minCanShowRedNumber", record.minCanShowRedNumber);
    engine::ReadField(object, "minSwipeDist", record.minSwipeDist);
    engine::ReadField(object, "itemAppearTime", record.itemAppearTime);
    engine::ReadField(object, "minSwipSpeed", record.minSwipSpeed);
    engine::ReadField(object, "oneStepSpeed", record.oneStepSpeed);
    engine::ReadField(object, "twoStepSpeed", record.twoStepSpeed);
    engine::ReadField(object, "threeStepSpeed", record.threeStepSpeed);
    engine::ReadField(object, "mergeChangeSizeWaitDownTime", record.mergeChangeSizeWaitDownTime);
    engine::ReadField(object, "mergeChangeSizeDownTime", record.mergeChangeSizeDownTime);
    engine::ReadField(object, "openCashRed", record.openCashRed);
    engine::ReadField(object, "rateUsByPlayCount", record.rateUsByPlayCount);
    engine::ReadField(object, "rateUsByRedCount", record.rateUsByRedCount);
    engine::ReadField(object, "isReal2048", record.isReal2048);
    engine::ReadField(object, "autoEnter", record.autoEnter);
    engine::ReadField(object, "showGame", record.showGame);
    engine::ReadField(object, "showGameBtnText", record.showGameBtnText);
    engine::ReadField(object, "shooterMinCanShowRedNum", record.shooterMinCanShowRedNum);
    engine::ReadField(object, "continueCount", record.continueCount);
    engine::ReadField(object, "Urls", record.Urls);
    engine::ReadField(object, "getCashLimit", record.getCashLimit);
}

bool GameConfig::IsGameShown(std::size_t entry) const {
    if (entry < showGame.size()) {
        return showGame[entry] == 1;
    }
    return entry < kDefaultShowGame.size() && kDefaultShowGame[entry] == 1;
}

std::string GameConfig::GameButtonText(std::size_t entry) const {
    return entry < showGameBtnText.size() ? showGameBtnText[entry] : DefaultButtonText(entry);
}

std::string GameConfig::DefaultButtonText(std::size_t entry) {
    return entry < kDefaultButtonTexts.size() ? kDefaultButtonTexts[entry] : "";
}

}  // namespace config
