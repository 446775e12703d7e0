#include "config/GameConfig.h"

#include "config/ConfigFields.h"

namespace config {

void FromJson(const nlohmann::json& object, TipPosition& record) {
    ReadFields(object, record);
}

void FromJson(const nlohmann::json& object, UrlGroup& record) {
    ReadFields(object, record);
}

void FromJson(const nlohmann::json& object, GameConfig& record) {
    ReadFields(object, record);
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
